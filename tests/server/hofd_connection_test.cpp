// The real brivale-hofd against clients that hold connections: slow, idle,
// too many from one address, smuggling, ranges, a stop under load. Every
// client is on loopback; some come from 127.0.0.2 or 127.0.0.3 so that the
// per-address cap can be told from the rest.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "hofd_process.h"
#include "online/hof_protocol.h"

#include <sqlite3.h>

namespace hofd_test {
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A client socket to the server from a chosen loopback address.
class RawClient {
 public:
  RawClient(int port, const char* from = "127.0.0.1") {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return connected_; }
  void Shut_Sending() { shutdown(fd_, SHUT_WR); }
  bool Send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += std::size_t(n);
    }
    return true;
  }
  // Reads until the server closes, or until `limit`; true when it closed.
  bool Read_Until_Closed(std::chrono::milliseconds limit) {
    auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      if (!Read_Some(100ms)) return true;
    }
    return false;
  }
  // Reads until `text` has arrived, or until `limit`.
  bool Read_Until(const std::string& text, std::chrono::milliseconds limit) {
    auto until = Clock::now() + limit;
    while (received.find(text) == std::string::npos && Clock::now() < until)
      if (!Read_Some(100ms)) break;
    return received.find(text) != std::string::npos;
  }
  // False when the server closed (or reset) the connection.
  bool Read_Some(std::chrono::milliseconds wait) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, int(wait.count())) <= 0) return true;
    char buffer[8192];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      reset = n < 0;
      return false;
    }
    received.append(buffer, std::size_t(n));
    return true;
  }

  std::string received;
  bool reset = false;

 private:
  int fd_ = -1;
  bool connected_ = false;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Established connections to the server's port, from /proc/net/tcp.
int Connections_To(int port) {
  std::ifstream tcp("/proc/net/tcp");
  std::string line;
  std::getline(tcp, line);  // the heading
  char local_port[8];
  std::snprintf(local_port, sizeof local_port, ":%04X", port);
  int count = 0;
  while (std::getline(tcp, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    count += local.ends_with(local_port) && state == "01";
  }
  return count;
}

const std::string kTableGet = std::string("GET ") + std::string(hof::kTablePath) + " HTTP/1.1\r\nHost: x\r\n";

class HofdConnections : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> extra = {}) {
    server_ = std::make_unique<HofdProcess>(folder_.Path() + "/hof.sqlite", extra);
    ASSERT_GT(server_->Port(), 0) << "the server did not start:\n" << server_->Log();
  }
  int Port() const { return server_->Port(); }
  // A table GET from 127.0.0.1 on a new connection: its status, or -1 when
  // nothing came back within `limit`.
  int Table_Status(std::chrono::milliseconds limit = 2s) {
    httplib::Client client("127.0.0.1", Port());
    client.set_connection_timeout(limit);
    client.set_read_timeout(limit);
    auto r = client.Get(std::string(hof::kTablePath));
    return r ? r->status : -1;
  }
  // Clients that send a request's head one byte a second from `from`, for
  // `how_long`; started at once, stopped with the returned flag.
  std::thread Slow_Clients(int count, const char* from, std::chrono::seconds how_long, std::atomic<bool>& stop) {
    return std::thread([=, this, &stop] {
      std::vector<std::unique_ptr<RawClient>> clients;
      for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<RawClient>(Port(), from));
      std::string head = kTableGet + "X-Slow: " + std::string(200, 's');
      auto until = Clock::now() + how_long;
      for (std::size_t at = 0; at < head.size() && Clock::now() < until && !stop; ++at) {
        for (auto& c : clients) c->Send(head.substr(at, 1));
        std::this_thread::sleep_for(1s);
      }
    });
  }

  // Takes the database's write lock, as another writer would: uploads then
  // wait in the database (up to its 5 s). Let go with Release_Database.
  void Hold_Database() {
    ASSERT_EQ(sqlite3_open((folder_.Path() + "/hof.sqlite").c_str(), &lock_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lock_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release_Database() {
    sqlite3_exec(lock_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock_);
    lock_ = nullptr;
  }
  // An upload of game `game` sent on a thread of its own.
  std::thread Upload_In_Background(std::int64_t game) {
    hof::Upload u;
    u.name = "Stuck";
    u.score = 1000;
    u.code = hof::Check_Code(u.score, 1234567890);
    u.player = 4242;
    u.level = 7;
    u.game = game;
    return std::thread([port = Port(), body = hof::Upload_Body(u)] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(10, 0);
      client.Post(std::string(hof::kUploadPath), body, std::string(hof::kFormContentType).c_str());
    });
  }

  TempFolder folder_;
  std::unique_ptr<HofdProcess> server_;
  sqlite3* lock_ = nullptr;
};

TEST_F(HofdConnections, SlowAndIdleClientsHoldNoWorker) {
  Start({"--workers", "2", "--connections-per-address", "1000"});
  // Ten kept-alive connections that were answered once and then say nothing.
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 10; ++i) {
    idle.push_back(std::make_unique<RawClient>(Port(), "127.0.0.3"));
    ASSERT_TRUE(idle.back()->Send(kTableGet + "\r\n"));
    ASSERT_TRUE(idle.back()->Read_Until("Wendra", 2s)) << i;
  }
  // A hundred clients sending their heads a byte a second.
  std::atomic<bool> stop{false};
  std::thread slow = Slow_Clients(100, "127.0.0.2", 6s, stop);
  std::this_thread::sleep_for(1s);
  EXPECT_GE(Connections_To(Port()), 110);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Table_Status(), 200) << "GET " << i << " while attacked";
    std::this_thread::sleep_for(500ms);
  }
  stop = true;
  slow.join();
}

TEST_F(HofdConnections, TheDeadlineCountsFromTheAcceptEvenWhenEveryWorkerIsBusy) {
  Start({"--workers", "1", "--request-timeout", "2", "--connections-per-address", "1000"});
  // Twenty clients that never finish their heads: each is answered 408 and
  // closed about two seconds after it connected, all of them together.
  std::vector<std::unique_ptr<RawClient>> slow;
  auto start = Clock::now();
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<RawClient>(Port(), "127.0.0.2"));
    ASSERT_TRUE(slow.back()->Send("GET / HTTP/1.1\r\nHost: x\r\n"));
  }
  for (auto& c : slow) {
    EXPECT_TRUE(c->Read_Until_Closed(6s - (Clock::now() - start) / 1ms * 1ms));
    EXPECT_TRUE(c->received.starts_with("HTTP/1.1 408")) << c->received.substr(0, 40);
  }
  EXPECT_LT(Clock::now() - start, 4s);
  EXPECT_EQ(Count(server_->Log(), "127.0.0.2 \"GET\" \"/\" 408"), 20u) << server_->Log();
}

TEST_F(HofdConnections, OneAddressGetsSixteenConnectionsAndTheNextA503ItCanRead) {
  Start();
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 16; ++i) {
    held.push_back(std::make_unique<RawClient>(Port(), "127.0.0.2"));
    ASSERT_TRUE(held.back()->Connected());
  }
  std::this_thread::sleep_for(300ms);  // all of them accepted
  // The seventeenth sends a whole upload before it reads: it still gets the
  // answer, not a reset.
  RawClient over(Port(), "127.0.0.2");
  std::string body(900, 'a');
  over.Send("POST /brivale/reghof.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n\r\n" + body);
  EXPECT_TRUE(over.Read_Until_Closed(3s));
  EXPECT_FALSE(over.reset);
  EXPECT_TRUE(over.received.starts_with("HTTP/1.1 503")) << over.received;
  EXPECT_NE(over.received.find("too many connections"), std::string::npos);
  EXPECT_EQ(Table_Status(), 200) << "other addresses are served";
  EXPECT_NE(server_->Log().find(" 127.0.0.2 \"-\" \"-\" 503 "), std::string::npos) << server_->Log();
  // A connection given back makes room.
  held.pop_back();
  std::this_thread::sleep_for(300ms);
  RawClient again(Port(), "127.0.0.2");
  again.Send(kTableGet + "Connection: close\r\n\r\n");
  EXPECT_TRUE(again.Read_Until_Closed(3s));
  EXPECT_TRUE(again.received.starts_with("HTTP/1.1 200")) << again.received.substr(0, 40);
}

struct EdgeCase {
  const char* what;
  std::string bytes;
  const char* status;  // the one answer's status line start
};

TEST_F(HofdConnections, MalformedOrSmuggledRequestsGetOneAnswerAndTheConnectionCloses) {
  Start();
  const std::string smuggled = "GET /smuggled HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string upload_head = "POST /brivale/reghof.asp HTTP/1.1\r\nHost: x\r\n";
  std::vector<EdgeCase> cases = {
      {"Transfer-Encoding and Content-Length",
       upload_head + "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n0\r\n\r\n" + smuggled, "HTTP/1.1 400"},
      {"Transfer-Encoding alone", upload_head + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled, "HTTP/1.1 411"},
      {"Content-Length -1", upload_head + "Content-Length: -1\r\n\r\n" + smuggled, "HTTP/1.1 400"},
      {"Content-Length not a number", upload_head + "Content-Length: ten\r\n\r\n" + smuggled, "HTTP/1.1 400"},
      {"a garbage request line", "GARBAGE\r\n\r\n" + smuggled, "HTTP/1.1 400"},
      {"an upload refused for a missing field", upload_head + "Content-Length: 6\r\n\r\nname=a" + smuggled,
       "HTTP/1.1 400"},
      {"an unknown path", "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n" + smuggled, "HTTP/1.1 404"},
  };
  for (const EdgeCase& c : cases) {
    RawClient client(Port());
    auto start = Clock::now();
    ASSERT_TRUE(client.Send(c.bytes)) << c.what;
    EXPECT_TRUE(client.Read_Until_Closed(5s)) << c.what << ": the server closes";
    EXPECT_LT(Clock::now() - start, 2s) << c.what << ": answered at once, not after a time-out";
    EXPECT_TRUE(client.received.starts_with(c.status)) << c.what << ": " << client.received.substr(0, 40);
    EXPECT_EQ(Count(client.received, "HTTP/1.1 "), 1u) << c.what << ": one answer only";
    EXPECT_NE(client.received.find("Connection: close"), std::string::npos) << c.what;
  }
  EXPECT_EQ(server_->Log().find("/smuggled"), std::string::npos) << server_->Log();
  // Two well-formed requests in one go are both answered: the cases above
  // closed because of what they were.
  RawClient both(Port());
  both.Send(kTableGet + "\r\n" + kTableGet + "Connection: close\r\n\r\n");
  EXPECT_TRUE(both.Read_Until_Closed(5s));
  EXPECT_EQ(Count(both.received, "HTTP/1.1 200"), 2u) << both.received;
}

TEST_F(HofdConnections, AClientThatShutsItsSideAfterTheRequestStillGetsTheAnswer) {
  Start();
  for (const char* version : {"HTTP/1.0", "HTTP/1.1"}) {
    RawClient client(Port());
    client.Send(std::string("GET /healthz ") + version + "\r\nHost: x\r\n\r\n");
    client.Shut_Sending();
    EXPECT_TRUE(client.Read_Until_Closed(3s)) << version;
    EXPECT_TRUE(client.received.starts_with("HTTP/1.1 200")) << version << ": " << client.received;
  }
}

TEST_F(HofdConnections, RangeRequestsGetTheWholeBodyOnce) {
  Start();
  httplib::Client client("127.0.0.1", Port());
  auto table = client.Get(std::string(hof::kTablePath));
  auto page = client.Get("/");
  ASSERT_TRUE(table && table->status == 200 && page && page->status == 200);
  std::string many = "bytes=0-";
  for (int i = 0; i < 2599; ++i) many += ",0-";
  for (const std::string& range : {many, std::string("bytes=0-10"), std::string("bytes=garbage")}) {
    for (const auto& [path, whole] : {std::pair{std::string(hof::kTablePath), table->body}, std::pair{std::string("/"), page->body}}) {
      auto r = client.Get(path, {{"Range", range}});
      ASSERT_TRUE(r) << path << " " << range.substr(0, 20);
      EXPECT_EQ(r->status, 200) << path << " " << range.substr(0, 20);
      EXPECT_EQ(r->body, whole) << path << " " << range.substr(0, 20);
      EXPECT_FALSE(r->has_header("Content-Range"));
    }
  }
}

TEST_F(HofdConnections, SigtermUnderLoadEndsWithinFiveSeconds) {
  Start({"--connections-per-address", "1000"});
  std::atomic<bool> stop{false};
  std::thread slow = Slow_Clients(200, "127.0.0.2", 20s, stop);
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 10; ++i) {
    idle.push_back(std::make_unique<RawClient>(Port(), "127.0.0.3"));
    idle.back()->Send(kTableGet + "\r\n");
  }
  std::this_thread::sleep_for(2s);
  auto start = Clock::now();
  EXPECT_EQ(server_->Stop(), 0);
  EXPECT_LT(Clock::now() - start, 5s);
  stop = true;
  slow.join();
}

// An upload stuck behind a database lock when SIGTERM comes: the stop does
// not wait for it past the grace.
TEST_F(HofdConnections, SigtermDoesNotWaitForARequestStuckInTheDatabase) {
  Start();
  ASSERT_NO_FATAL_FAILURE(Hold_Database());
  std::thread upload = Upload_In_Background(1);
  std::this_thread::sleep_for(300ms);  // the upload waits for the lock (up to 5 s)
  auto start = Clock::now();
  EXPECT_EQ(server_->Stop(), 0);
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_NE(server_->Log().find("cutting off"), std::string::npos) << server_->Log();
  upload.join();
  Release_Database();
}

// Uploads stuck behind the database take at most half the workers: the
// table is still answered at once from the others.
TEST_F(HofdConnections, UploadsStuckInTheDatabaseLeaveWorkersForTheTable) {
  Start({"--workers", "4", "--uploads-per-minute", "100000", "--upload-burst", "100000"});
  httplib::Client reader("127.0.0.1", Port());
  ASSERT_TRUE(reader.Get(std::string(hof::kTablePath)));  // the table is built and cached
  ASSERT_NO_FATAL_FAILURE(Hold_Database());
  std::vector<std::thread> uploads;
  for (int game = 1; game <= 6; ++game) uploads.push_back(Upload_In_Background(game));
  std::this_thread::sleep_for(300ms);  // the uploads wait for the lock (up to 5 s each)
  auto start = Clock::now();
  auto table = reader.Get(std::string(hof::kTablePath));
  const auto took = Clock::now() - start;
  Release_Database();
  for (std::thread& t : uploads) t.join();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->status, 200);
  // Behind the uploads it would have waited for the database's 5 s.
  EXPECT_LT(took, 2s) << "the table waited behind the uploads";
}

// Out of file descriptors, the server waits before it tries to accept
// again instead of spinning, and serves again once some are free.
TEST_F(HofdConnections, AcceptErrorsBackOff) {
  rlimit files{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  rlimit low = files;
  low.rlim_cur = 48;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  Start({"--connections-per-address", "1000"});  // inherits the low limit
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
  std::vector<std::unique_ptr<RawClient>> crowd;
  for (int i = 0; i < 80; ++i) crowd.push_back(std::make_unique<RawClient>(Port(), "127.0.0.2"));
  std::this_thread::sleep_for(500ms);
  auto cpu_seconds = [pid = server_->Pid()] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
      if (i == 14 || i == 15) ticks += std::stol(field);  // user and system time
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
  };
  double before = cpu_seconds();
  std::this_thread::sleep_for(2s);
  EXPECT_LT(cpu_seconds() - before, 0.5) << "two seconds out of descriptors";
  crowd.clear();
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(Table_Status(3s), 200);
}

// slowhttptest's slow headers against the server while the table is read.
TEST_F(HofdConnections, SlowhttptestSlowHeadersDoNotShutOutTheTable) {
  // scripts/setup installs slowhttptest: without it the setup is broken.
  ASSERT_EQ(std::system("command -v slowhttptest >/dev/null 2>&1"), 0)
      << "slowhttptest is not installed (scripts/setup installs it)";
  Start({"--connections-per-address", "1000"});
  std::string command = "timeout 20 slowhttptest -H -c 200 -r 100 -i 1 -x 24 -p 3 -l 10 -u http://127.0.0.1:" +
                        std::to_string(Port()) + std::string(hof::kTablePath) + " >/dev/null 2>&1";
  std::thread attack([&] { [[maybe_unused]] int status = std::system(command.c_str()); });
  std::this_thread::sleep_for(3s);
  EXPECT_GE(Connections_To(Port()), 150) << "slowhttptest holds its connections";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Table_Status(), 200) << "GET " << i << " under slowhttptest";
    std::this_thread::sleep_for(1s);
  }
  attack.join();
  EXPECT_EQ(Table_Status(), 200);
}

}  // namespace
}  // namespace hofd_test
