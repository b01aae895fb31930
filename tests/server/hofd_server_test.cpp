// The real brivale-hofd on a loopback port, spoken to over HTTP, once with an
// SQLite file and once with a throw-away PostgreSQL database.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "hofd_process.h"
#include "online/hof_protocol.h"
#include "pg_cluster.h"
#include "server/validation.h"

namespace hofd_test {
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kRandomDigits = 1234567890;

hof::Upload Good_Upload(std::int64_t game = 1, std::int64_t score = 12345, int mode = 0) {
  hof::Upload u;
  u.name = "Anna-Maria \xD6st";
  u.score = score;
  u.code = hof::Check_Code(score, kRandomDigits);
  u.player = 4242;
  u.mode = mode;
  u.level = 7;
  u.difficulty = 1;
  u.game = game;
  return u;
}

bool Accepted(const httplib::Result& r) {
  return r && r->status == 200 && r->body.find(hof::kAccepted) != std::string::npos;
}

// Raw bytes to the server; what it answers until it closes, or until `limit`.
struct RawAnswer {
  std::string bytes;
  bool closed = false;
};
RawAnswer Raw_Exchange(int port, const std::string& request, std::chrono::milliseconds limit = 15s) {
  RawAnswer answer;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return answer;
  }
  for (std::size_t sent = 0; sent < request.size();) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += std::size_t(n);
  }
  auto until = Clock::now() + limit;
  char buffer[4096];
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      answer.closed = true;
      break;
    }
    answer.bytes.append(buffer, std::size_t(n));
  }
  close(fd);
  return answer;
}

class HofdTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql") {
      if (!Cluster().Running()) GTEST_SKIP() << "PostgreSQL half skipped: " << Cluster().Error();
      db_ = Cluster().New_Database();
    } else {
      db_ = folder_.Path() + "/hof.sqlite";
    }
  }
  // A server with a generous upload rate unless the arguments say otherwise.
  void Start(std::vector<std::string> extra = {"--uploads-per-minute", "100000", "--upload-burst", "100000"}) {
    server_ = std::make_unique<HofdProcess>(db_, extra);
    ASSERT_GT(server_->Port(), 0) << "the server did not start:\n" << server_->Log();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(10, 0);
  }
  httplib::Result Post(const std::string& body) {
    return client_->Post(std::string(hof::kUploadPath), body, std::string(hof::kFormContentType).c_str());
  }
  httplib::Result Send(const hof::Upload& u) { return Post(hof::Upload_Body(u)); }
  std::string Table_Text() {
    auto r = client_->Get(std::string(hof::kTablePath));
    EXPECT_TRUE(r && r->status == 200);
    return r ? r->body : std::string();
  }
  hof::Table Table() {
    hof::Table table;
    EXPECT_EQ(hof::Read_Table(Table_Text(), table), 30);
    return table;
  }
  int Rows() {
    HofdRun run = Run_Hofd({"list", "--db", db_});
    EXPECT_EQ(run.status, 0);
    int lines = 0;
    for (char c : run.out) lines += c == '\n';
    return lines - 1;  // the heading
  }

  TempFolder folder_;
  std::string db_;
  std::unique_ptr<HofdProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_P(HofdTest, AcceptedUploadIsServedInTheTableAndThePage) {
  Start();
  auto r = Send(Good_Upload(1, 50000));
  ASSERT_TRUE(Accepted(r)) << (r ? r->body : "no answer");
  auto table_answer = client_->Get(std::string(hof::kTablePath));
  ASSERT_TRUE(table_answer);
  EXPECT_EQ(table_answer->get_header_value("Content-Type"), "text/plain; charset=windows-1252");
  hof::Table table;
  ASSERT_EQ(hof::Read_Table(table_answer->body, table), 30);
  EXPECT_EQ(table[0][0].name, "Anna-Maria \xD6st");
  EXPECT_EQ(table[0][0].score, 50000);
  EXPECT_EQ(table[0][0].level, 7);
  EXPECT_EQ(table[0][0].difficulty, 1);
  // Nothing private in the text: no player id, no address.
  EXPECT_EQ(table_answer->body.find("4242"), std::string::npos);
  EXPECT_EQ(table_answer->body.find("127.0.0.1"), std::string::npos);
  auto page = client_->Get("/");
  ASSERT_TRUE(page && page->status == 200);
  EXPECT_NE(page->body.find("Anna-Maria \xC3\x96st"), std::string::npos);  // UTF-8 on the page
  EXPECT_EQ(page->body.find("<script"), std::string::npos);
  auto health = client_->Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok\n");
}

struct RefusalCase {
  const char* what;
  int status;
  std::string body;
};

std::vector<RefusalCase> Refusal_Cases() {
  auto with = [](auto change) {
    hof::Upload u = Good_Upload(900);
    change(u);
    return hof::Upload_Body(u);
  };
  std::string good = hof::Upload_Body(Good_Upload(900));
  std::string form = hof::Upload_Form_Text(Good_Upload(900));
  auto replace = [&](std::string from, std::string to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  std::int64_t above = hofd::Score_Ceiling(0, 1, 7) + 1;  // one point above the ceiling of Good_Upload's game
  return {
      {"check code of another score", 422, with([](hof::Upload& u) { u.code = hof::Check_Code(u.score + 1, kRandomDigits); })},
      {"check code random digits out of range", 422, with([](hof::Upload& u) { u.code = hof::Check_Code(u.score, 999999999); })},
      {"player without its suffix", 400, replace("4242BV", "4242")},
      {"another version tag", 422, with([](hof::Upload& u) { u.version = "1603wendra"; })},
      {"game mode 2", 422, with([](hof::Upload& u) { u.mode = 2; })},
      {"game mode -1", 422, with([](hof::Upload& u) { u.mode = -1; })},
      {"difficulty 3", 422, with([](hof::Upload& u) { u.difficulty = 3; })},
      {"level 0", 422, with([](hof::Upload& u) { u.level = 0; })},
      {"level 37", 422, with([](hof::Upload& u) { u.level = 37; })},
      {"negative score", 422, with([](hof::Upload& u) { u.score = -5; u.code = "-35" + std::to_string(kRandomDigits) + "417"; })},
      {"score above the level's ceiling", 422, with([&](hof::Upload& u) { u.score = above; u.code = hof::Check_Code(above, kRandomDigits); })},
      {"name of spaces", 422, replace("Anna%2DMaria+%D6st", "+++")},
      {"name of 41 characters", 422, with([](hof::Upload& u) { u.name = std::string(41, 'a'); })},
      {"name with <", 422, with([](hof::Upload& u) { u.name = "<b>"; })},
      {"name with %00", 422, replace("Anna%2DMaria", "Anna%00Maria")},
      {"name with %FF", 422, replace("Anna%2DMaria", "Anna%FFMaria")},
      {"name with SQL", 422, with([](hof::Upload& u) { u.name = "'; DROP TABLE results; --"; })},
      {"body over 1 KiB", 413, good + std::string(1100, 'x')},
      {"missing field", 400, good.substr(0, good.find("&gid="))},
      {"repeated field", 400, replace("&gid=", "&diff=1&gid=")},
      {"fields out of order", 400, replace("&level=7&diff=1", "&diff=1&level=7")},
      {"bad percent escape", 400, replace("%2D", "%G1")},
      {"garbage bytes", 400, std::string("\x01\xFF\xFE garbage \x80\x81", 16)},
      {"empty body", 400, ""},
  };
}

TEST_P(HofdTest, EveryRefusalAnswers4xxWithoutTheWordAndStoresNothing) {
  Start();
  std::string before = Table_Text();
  for (const RefusalCase& c : Refusal_Cases()) {
    auto r = Post(c.body);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    EXPECT_EQ(r->body.find(hof::kAccepted), std::string::npos) << c.what;
    EXPECT_FALSE(r->body.empty()) << c.what << ": a refusal says why";
  }
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Table_Text(), before);
  // The same game made right is accepted: the cases differ from it only in
  // what they test.
  EXPECT_TRUE(Accepted(Send(Good_Upload(900))));
  EXPECT_EQ(Rows(), 1);
}

TEST_P(HofdTest, OneGameIsOneRowAndKeepsItsHighestScore) {
  Start();
  ASSERT_TRUE(Accepted(Send(Good_Upload(5, 50000))));
  ASSERT_TRUE(Accepted(Send(Good_Upload(5, 50000))));  // the client's retry
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Table()[0][0].score, 50000);

  ASSERT_TRUE(Accepted(Send(Good_Upload(5, 55000))));  // higher: replaces
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Table()[0][0].score, 55000);

  ASSERT_TRUE(Accepted(Send(Good_Upload(5, 100))));  // lower: answered, not kept
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Table()[0][0].score, 55000);

  hof::Upload other_player = Good_Upload(5, 100);
  other_player.player = 4343;  // the same game id of another player is another game
  ASSERT_TRUE(Accepted(Send(other_player)));
  EXPECT_EQ(Rows(), 2);
}

TEST_P(HofdTest, UploadsBeyondTheBurstAreRefusedWith429) {
  Start({});  // the default limit: 10 a minute, 5 at once
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Accepted(Send(Good_Upload(100 + i)))) << i;
  auto r = Send(Good_Upload(200));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429);
  EXPECT_EQ(r->body.find(hof::kAccepted), std::string::npos);
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(client_->Get(std::string(hof::kTablePath))->status, 200);  // reading is not limited
}

TEST_P(HofdTest, ModesWithFewResultsArePaddedToFifteenEach) {
  Start();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Accepted(Send(Good_Upload(10 + i, 60000 + i, 0))));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Accepted(Send(Good_Upload(100 + i, 1000 * (i + 1), 1))));
  std::string text = Table_Text();
  hof::Table table;
  EXPECT_EQ(hof::Read_Table(text, table), 30);
  EXPECT_EQ(hof::Read_Table(text + "x\r\n", table), 31);  // exactly 30, nothing more
  int stored = 0;
  for (int i = 0; i < 15; ++i) {
    stored += table[0][std::size_t(i)].name != "Wendra";
    if (i > 0) EXPECT_GE(table[0][std::size_t(i - 1)].score, table[0][std::size_t(i)].score) << i;
  }
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(table[0][0].score, 60002);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(table[1][std::size_t(i)].score, 1000 * (20 - i)) << i;
  // The padding is the same after a restart.
  server_->Stop();
  Start();
  EXPECT_EQ(Table_Text(), text);
}

TEST_P(HofdTest, ARestartKeepsTheResults) {
  Start();
  ASSERT_TRUE(Accepted(Send(Good_Upload(77, 53210))));
  EXPECT_EQ(server_->Stop(), 0) << "a clean stop on SIGTERM";
  EXPECT_NE(server_->Log().find("stopped"), std::string::npos);
  Start();
  EXPECT_EQ(Table()[0][0].score, 53210);
  EXPECT_EQ(Rows(), 1);
}

TEST_P(HofdTest, BadInputIsRefusedOrTimedOutAndTheServerKeepsServing) {
  Start({"--uploads-per-minute", "100000", "--upload-burst", "100000", "--request-timeout", "2"});
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 30000))));
  std::string before = Table_Text();

  // A client sending one byte a second is cut off by the request deadline,
  // while others are served.
  std::thread slow([port = server_->Port()] {
    auto start = Clock::now();
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string request = "POST /brivale/reghof.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n";
    bool cut = false;
    for (std::size_t i = 0; i < request.size() && Clock::now() - start < 20s; ++i) {
      if (send(fd, &request[i], 1, MSG_NOSIGNAL) <= 0) {
        cut = true;
        break;
      }
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 1000) > 0) {  // the server answered or closed
        cut = true;
        break;
      }
    }
    close(fd);
    EXPECT_TRUE(cut);
    EXPECT_LT(Clock::now() - start, 8s);
  });
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Table_Text(), before);
  slow.join();

  struct Case {
    const char* what;
    std::string request;
  };
  std::string huge(10 * 1024 * 1024, 'a');
  std::string flood = "GET /healthz HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 2000; ++i) flood += "X-Flood-" + std::to_string(i) + ": " + std::string(50, 'f') + "\r\n";
  std::vector<Case> cases = {
      {"truncated request", "POST /brivale/reghof.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 200\r\n\r\nname=Ann"},
      {"garbage bytes", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xFC\x03\x03\xFF\x00garbage\r\n\r\n", 26)},
      {"a 10 MB body", "POST /brivale/reghof.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 10485760\r\n\r\n" + huge},
      {"a header flood", flood + "\r\n"},
      {"a request line of 100 KB", "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\n\r\n"},
  };
  for (const Case& c : cases) {
    auto start = Clock::now();
    RawAnswer answer = Raw_Exchange(server_->Port(), c.request);
    EXPECT_TRUE(answer.closed) << c.what << ": the server ends the connection";
    EXPECT_LT(Clock::now() - start, 12s) << c.what;
    EXPECT_EQ(answer.bytes.find(hof::kAccepted), std::string::npos) << c.what;
    if (!answer.bytes.empty()) EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 4")) << c.what << ": " << answer.bytes.substr(0, 40);
    EXPECT_EQ(Table_Text(), before) << c.what << ": still serving, data intact";
  }
  // HTTP/1.0 as the game speaks it.
  RawAnswer old = Raw_Exchange(server_->Port(), "GET /brivale/hof_data.txt HTTP/1.0\r\n\r\n");
  EXPECT_TRUE(old.closed);
  EXPECT_NE(old.bytes.find("\r\n\r\n" + before.substr(0, 20)), std::string::npos);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(client_->Get("/healthz")->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, HofdTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace hofd_test
