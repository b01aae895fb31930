// The real brivale-hofd on a loopback port, spoken to over HTTP, once with an
// SQLite file and once with a throw-away PostgreSQL database.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <thread>

#include "hofd_process.h"
#include "online/hof_protocol.h"
#include "common/default_results.h"
#include "common/text_encoding.h"
#include "pg_cluster.h"
#include "support/require.h"
#include "server/table_build.h"
#include "server/validation.h"

namespace hofd_test {
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The fixed digits every Good_Upload's check code is built from; a code from other digits is
// refused.
constexpr std::int64_t kRandomDigits = 1234567890;

// A valid upload by default, its name holding a byte beyond ASCII in the game's single-byte
// encoding; the refusal cases change one field of it.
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

// Accepted means status 200 and the accepted word in the body; a refusal must fail both.
bool Accepted(const httplib::Result& r) {
  return r && r->status == 200 && r->body.find(hof::kAccepted) != std::string::npos;
}

// Raw bytes to the server; what it answers until it closes, or until `limit`.
struct RawAnswer {
  std::string bytes;
  bool closed = false;
};
// Sends the whole request in a loop and records whether the server closed the connection, which
// the bad-input cases need to tell a cut-off from a hang.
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
    // A send error, as when the server has already closed, stops sending; what was answered is
    // still read.
    if (n <= 0) break;
    sent += std::size_t(n);
  }
  auto until = Clock::now() + limit;
  char buffer[4096];
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // The 100 ms poll only re-checks the deadline between reads.
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    // recv returning 0 (an orderly close) and an error both count as closed.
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
      if (!Cluster().Running()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << Cluster().Error();
      db_ = Cluster().New_Database();
    } else {
      db_ = folder_.Path() + "/hof.sqlite";
    }
  }
  // A server with a generous upload rate unless the arguments say otherwise.
  void Start(std::vector<std::string> extra = {"--uploads-per-minute", "100000", "--upload-burst", "100000"}) {
    server_ = std::make_unique<HofdProcess>(db_, extra);
    // A port of 0 means the child exited before writing its port file; the log shows why.
    ASSERT_GT(server_->Port(), 0) << "the server did not start:\n" << server_->Log();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(10, 0);
  }
  httplib::Result Post(const std::string& body) {
    return client_->Post(std::string(hof::kUploadPath), body, std::string(hof::kFormContentType).c_str());
  }
  httplib::Result Send(const hof::Upload& u) { return Post(hof::Upload_Body(u)); }
  // A non-200 answer fails the test but still returns the body or an empty string, so the caller
  // carries on.
  std::string Table_Text() {
    auto r = client_->Get(std::string(hof::kTablePath));
    EXPECT_TRUE(r && r->status == 200);
    return r ? r->body : std::string();
  }
  hof::Table Table() {
    hof::Table table;
    // Read_Table returns the number of lines read; a full table is 30, fifteen for each of the two
    // modes.
    EXPECT_EQ(hof::Read_Table(Table_Text(), table), 30);
    return table;
  }
  // Counts rows through the list subcommand, which prints a heading and then one line per row; an
  // empty store gives 0.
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
  // The table is served in the game's single-byte charset, not UTF-8.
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
  // The page carries no script element.
  EXPECT_EQ(page->body.find("<script"), std::string::npos);
  auto health = client_->Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  // The health check answers a fixed body while the store answers.
  EXPECT_EQ(health->body, "ok\n");
}

struct RefusalCase {
  const char* what;
  int status;
  std::string body;
};

// Each case is the good upload body with one change, so a refusal can only be for that change.
std::vector<RefusalCase> Refusal_Cases() {
  // `with` edits the Upload before encoding; `replace` edits the encoded text for cases the
  // encoder cannot produce, such as a bad escape or a missing field.
  auto with = [](auto change) {
    hof::Upload u = Good_Upload(900);
    change(u);
    return hof::Upload_Body(u);
  };
  std::string good = hof::Upload_Body(Good_Upload(900));
  std::string form = hof::Upload_Form_Text(Good_Upload(900));
  auto replace = [&](std::string from, std::string to) {
    std::string text = good;
    // Each `from` must appear in the good body; otherwise find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  std::int64_t above = hofd::Score_Ceiling(0, 1, 7) + 1;  // one point above the ceiling of Good_Upload's game
  // 400 marks a body that does not parse as the form, 422 a well-formed form whose values are
  // refused, and 413 a body over the 1 KiB limit.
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
  // The table text before any refusal, to compare byte for byte afterwards.
  std::string before = Table_Text();
  for (const RefusalCase& c : Refusal_Cases()) {
    auto r = Post(c.body);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    EXPECT_EQ(r->body.find(hof::kAccepted), std::string::npos) << c.what;
    EXPECT_FALSE(r->body.empty()) << c.what << ": a refusal says why";
  }
  // No refusal stored a row, and the table text is unchanged.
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
  // The same score sent twice is answered as accepted both times but stored once.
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
  // Five go through on the burst alone; the sixth, sent within the same minute, finds no upload
  // left.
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
  // Three results in mode 0 and twenty in mode 1: mode 0 is padded up to fifteen, mode 1 cut to
  // its best fifteen.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Accepted(Send(Good_Upload(10 + i, 60000 + i, 0))));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Accepted(Send(Good_Upload(100 + i, 1000 * (i + 1), 1))));
  std::string text = Table_Text();
  hof::Table table;
  EXPECT_EQ(hof::Read_Table(text, table), 30);
  EXPECT_EQ(hof::Read_Table(text + "x\r\n", table), 31);  // exactly 30, nothing more
  int stored = 0;
  for (int i = 0; i < 15; ++i) {
    // Padding rows carry one fixed name, so any other name is a stored result; scores must never
    // rise down the table.
    stored += table[0][std::size_t(i)].name != "Wendra";
    if (i > 0) EXPECT_GE(table[0][std::size_t(i - 1)].score, table[0][std::size_t(i)].score) << i;
  }
  EXPECT_EQ(stored, 3);
  // The highest of the three: 60000 + 2.
  EXPECT_EQ(table[0][0].score, 60002);
  // Mode 1 keeps 20000 down to 6000; the five lowest, 5000 to 1000, are cut.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(table[1][std::size_t(i)].score, 1000 * (20 - i)) << i;
  // The padding is the same after a restart.
  server_->Stop();
  Start();
  // Comparing the whole text checks both the padding and the order of stored rows across the
  // restart.
  EXPECT_EQ(Table_Text(), text);
}

TEST_P(HofdTest, ARestartKeepsTheResults) {
  Start();
  ASSERT_TRUE(Accepted(Send(Good_Upload(77, 53210))));
  // Stop returns the exit status, so 0 means the server handled SIGTERM and exited by itself
  // within 10 s.
  EXPECT_EQ(server_->Stop(), 0) << "a clean stop on SIGTERM";
  // The server logs its stop on the way out.
  EXPECT_NE(server_->Log().find("stopped"), std::string::npos);
  Start();
  EXPECT_EQ(Table()[0][0].score, 53210);
  EXPECT_EQ(Rows(), 1);
}

TEST_P(HofdTest, BadInputIsRefusedOrTimedOutAndTheServerKeepsServing) {
  // A 2 s request deadline keeps the slow-client case short.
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
    // At one byte a second the 66-byte request would take over a minute, so the loop ends early
    // only if the server cuts it off; 20 s bounds the thread either way.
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
    // The 2 s deadline with a poll period of slack stays well under 8 s.
    EXPECT_LT(Clock::now() - start, 8s);
  });
  // Meanwhile the main thread keeps reading the table: the slow client holds up no one else.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Table_Text(), before);
  slow.join();

  struct Case {
    const char* what;
    std::string request;
  };
  // A 10 MiB body, far past any body limit.
  std::string huge(10 * 1024 * 1024, 'a');
  std::string flood = "GET /healthz HTTP/1.1\r\nHost: x\r\n";
  // 2000 headers of about 64 bytes each, some 128 KB of headers.
  for (int i = 0; i < 2000; ++i) flood += "X-Flood-" + std::to_string(i) + ": " + std::string(50, 'f') + "\r\n";
  // Each request is wrong in one way: a body shorter than its Content-Length, bytes that are not
  // HTTP, a huge body, too many headers, a huge request line.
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
    // The server must close each connection, within 12 s: the 2 s deadline with room to spare.
    EXPECT_TRUE(answer.closed) << c.what << ": the server ends the connection";
    EXPECT_LT(Clock::now() - start, 12s) << c.what;
    EXPECT_EQ(answer.bytes.find(hof::kAccepted), std::string::npos) << c.what;
    // Any answer must be a 4xx; closing without one is allowed.
    if (!answer.bytes.empty()) EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 4")) << c.what << ": " << answer.bytes.substr(0, 40);
    EXPECT_EQ(Table_Text(), before) << c.what << ": still serving, data intact";
  }
  // HTTP/1.0 as the game speaks it.
  RawAnswer old = Raw_Exchange(server_->Port(), "GET /brivale/hof_data.txt HTTP/1.0\r\n\r\n");
  EXPECT_TRUE(old.closed);
  // Without a Host header the body still follows the end of the headers, and the connection is
  // closed after it.
  EXPECT_NE(old.bytes.find("\r\n\r\n" + before.substr(0, 20)), std::string::npos);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(client_->Get("/healthz")->status, 200);
}

// Whether `condition` holds within `limit` (servers see a ban when they next
// build their table, within --table-max-age).
template <class Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
  // Polls every 100 ms until `condition` holds or `limit` passes, then checks once more at the
  // deadline.
  for (auto until = Clock::now() + limit; Clock::now() < until; std::this_thread::sleep_for(100ms))
    if (condition()) return true;
  return condition();
}

// True if an entry of either mode carries the name.
bool Listed(const hof::Table& table, const std::string& name) {
  for (const auto& mode : table)
    for (const hof::TableEntry& e : mode)
      if (e.name == name) return true;
  return false;
}

TEST_P(HofdTest, ANameBanHidesThatNamesUploadsBeforeAndAfterItUntilLifted) {
  Start({"--uploads-per-minute", "100000", "--upload-burst", "100000", "--table-max-age", "1"});
  // The same name in the single-byte encoding uploads and the table use, and in UTF-8 as the ban
  // command takes it.
  const std::string anna = "Anna-Maria \xD6st", anna_utf8 = "Anna-Maria \xC3\x96st";
  hof::Upload bert = Good_Upload(2, 48000);  // above every padding result
  bert.name = "Bert";
  bert.player = 5000;
  auto accepted = Send(Good_Upload(1, 50000));
  ASSERT_TRUE(Accepted(accepted));
  ASSERT_TRUE(Accepted(Send(bert)));
  ASSERT_EQ(Table()[0][0].name, anna);

  // The ban goes straight to the database through the command line while the server runs.
  HofdRun ban = Run_Hofd({"ban", "--name", anna_utf8, "--db", db_});
  EXPECT_EQ(ban.status, 0);
  EXPECT_EQ(ban.out, "banned name " + anna_utf8 + "\n");
  // Banning twice is not an error: the second run says the ban exists.
  EXPECT_EQ(Run_Hofd({"ban", "--name", anna_utf8, "--db", db_}).out, "already banned: name " + anna_utf8 + "\n");
  // bans prints tab-separated lines of kind, value and more.
  EXPECT_NE(Run_Hofd({"bans", "--db", db_}).out.find("\nname\t" + anna_utf8 + "\t"), std::string::npos);
  EXPECT_TRUE(Within(5s, [&] { return !Listed(Table(), anna); })) << "the earlier upload is hidden";
  EXPECT_EQ(Table()[0][0].name, "Bert");

  // A later upload is answered exactly as an accepted one is, stored, and not listed.
  auto hidden = Send(Good_Upload(3, 60000));
  ASSERT_TRUE(hidden);
  // Status, body and content type all match the accepted answer, so a banned upload cannot be told
  // from an accepted one.
  EXPECT_EQ(hidden->status, accepted->status);
  EXPECT_EQ(hidden->body, accepted->body);
  EXPECT_EQ(hidden->get_header_value("Content-Type"), accepted->get_header_value("Content-Type"));
  // Three rows: the banned name's two uploads and the other player's one.
  EXPECT_EQ(Rows(), 3);
  std::this_thread::sleep_for(1200ms);  // past --table-max-age
  EXPECT_FALSE(Listed(Table(), anna));
  auto page = client_->Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body.find(anna_utf8), std::string::npos);
  EXPECT_NE(page->body.find("Bert"), std::string::npos);

  HofdRun unban = Run_Hofd({"unban", "--name", anna_utf8, "--db", db_});
  EXPECT_EQ(unban.status, 0);
  EXPECT_EQ(unban.out, "unbanned name " + anna_utf8 + "\n");
  // Lifting a ban that does not exist ends with status 1.
  EXPECT_EQ(Run_Hofd({"unban", "--name", anna_utf8, "--db", db_}).status, 1) << "no such ban any more";
  EXPECT_TRUE(Within(5s, [&] { return Table()[0][0].name == anna; })) << "lifted, both uploads show again";
  // Both uploads of the name come back, the later 60000 above the earlier 50000.
  EXPECT_EQ(Table()[0][0].score, 60000);
  EXPECT_EQ(Table()[0][1].score, 50000);
}

TEST_P(HofdTest, APlayerBanHidesThatPlayerUnderEveryName) {
  Start({"--uploads-per-minute", "100000", "--upload-burst", "100000", "--table-max-age", "1"});
  hof::Upload renamed = Good_Upload(2, 30000);
  renamed.name = "Someone Else";
  hof::Upload other = Good_Upload(3, 48000);
  other.name = "Bert";
  other.player = 5000;
  for (const hof::Upload& u : {Good_Upload(1, 50000), renamed, other}) ASSERT_TRUE(Accepted(Send(u)));
  // The player is given with its suffix and printed without it.
  EXPECT_EQ(Run_Hofd({"ban", "--player", "4242BV", "--db", db_}).out, "banned player 4242\n");
  EXPECT_TRUE(Within(5s, [&] { return Table()[0][0].name == "Bert"; }));
  // The renamed upload is hidden too, since the ban follows the player, not the name.
  EXPECT_FALSE(Listed(Table(), "Someone Else"));
  EXPECT_EQ(Rows(), 3) << "hidden, not removed";
}

TEST_P(HofdTest, BehindATrustedProxyEachForwardedClientHasItsOwnLimitAndAddressBan) {
  // An address ban keeps only the network: the host part of the given address is cleared to the
  // /24 prefix, as the printed line shows. It is set before the server starts.
  ASSERT_EQ(Run_Hofd({"ban", "--address", "203.0.113.9/24", "--db", db_}).out, "banned address 203.0.113.0/24\n");
  // The loopback peer is the trusted proxy, and each client gets one upload a minute with a burst
  // of one.
  Start({"--trust-proxy", "127.0.0.1/32", "--uploads-per-minute", "1", "--upload-burst", "1"});
  auto from = [&](const std::string& forwarded, std::int64_t game) {
    return client_->Post(std::string(hof::kUploadPath), {{"X-Forwarded-For", forwarded}},
                         hof::Upload_Body(Good_Upload(game, 1000 + game)), std::string(hof::kFormContentType).c_str());
  };
  // The client's address comes from the forwarded header because the peer is trusted.
  EXPECT_TRUE(Accepted(from("203.0.113.7", 1))) << "a banned client is answered as accepted";
  EXPECT_EQ(Rows(), 0) << "and nothing of it is stored";
  // With two forwarded addresses the right-most untrusted one is taken as the client, not the
  // first one listed.
  EXPECT_TRUE(Accepted(from("203.0.113.7, 198.51.100.1", 2))) << "the right-most untrusted address counts";
  EXPECT_EQ(Rows(), 1);
  // The same client as the previous upload, so its single upload is used.
  EXPECT_EQ(from("198.51.100.1", 3)->status, 429) << "198.51.100.1 used its share";
  EXPECT_TRUE(Accepted(from("198.51.100.2", 4))) << "another client behind the same proxy has its own";
  EXPECT_EQ(Rows(), 2);

  // A peer that is not a trusted proxy cannot choose its address.
  httplib::Client stranger("127.0.0.1", server_->Port());
  // Binding to another loopback address makes this client a peer outside the trusted range.
  stranger.set_interface("127.0.0.3");
  auto forged = [&](const std::string& forwarded, std::int64_t game) {
    return stranger.Post(std::string(hof::kUploadPath), {{"X-Forwarded-For", forwarded}},
                         hof::Upload_Body(Good_Upload(game, 1000 + game)), std::string(hof::kFormContentType).c_str());
  };
  // The header is ignored for an untrusted peer, so the banned forwarded address does not apply
  // and the upload is stored.
  EXPECT_TRUE(Accepted(forged("203.0.113.7", 5))) << "not the banned address: stored";
  EXPECT_EQ(Rows(), 3);
  auto again = forged("198.51.100.3", 6);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 429) << "still 127.0.0.3's share, whatever the header says";

  // The log shows the address taken as the client, never a forged header address and never the
  // proxy itself.
  std::string log = server_->Log();
  EXPECT_NE(log.find(" 198.51.100.2 \"POST\""), std::string::npos) << log;
  EXPECT_NE(log.find(" 203.0.113.7 \"POST\""), std::string::npos) << log;
  EXPECT_NE(log.find(" 127.0.0.3 \"POST\""), std::string::npos) << log;
  EXPECT_EQ(log.find(" 198.51.100.3 "), std::string::npos) << log;
  EXPECT_EQ(log.find(" 127.0.0.1 \"POST\""), std::string::npos) << "the proxy itself is never the client";
}

// The store's replay states through its own interface, on both databases:
// each change is taken only from the state its guard names, and a raised
// score is a new result.
hofd::Result Stored(std::int64_t game, std::int64_t score, int mode = 0, std::string name = "Anna") {
  // A result put straight into the store, bypassing the upload checks; player, level and
  // difficulty are fixed.
  hofd::Result r;
  r.name = std::move(name);
  r.score = score;
  r.player = 4242;
  r.game = game;
  r.mode = mode;
  r.level = 9;
  r.difficulty = 1;
  return r;
}

// Every byte value, zeros among them, as a replay's bytes.
std::vector<std::uint8_t> Binary_Replay(std::size_t size = 1000) {
  // i * 7 % 256 runs through every byte value, since 7 and 256 share no factor and 1000 values
  // cover all 256.
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 7 % 256);
  // Zeros at both ends catch storage that treats the bytes as text.
  bytes[0] = 0;
  bytes[size - 1] = 0;
  return bytes;
}

TEST_P(HofdTest, ReplayStatesChangeOnlyFromTheStateTheirGuardNames) {
  using hofd::ReplayState;
  // The store is used directly, without a server.
  auto store = hofd::Open_Store(db_);
  ASSERT_TRUE(store->Put(Stored(1, 5000)));
  auto row = store->Find(4242, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->state, ReplayState::None);
  EXPECT_FALSE(store->Find(4242, 2));
  const std::int64_t id = row->id;
  EXPECT_EQ(store->Get(id)->score, 5000);
  EXPECT_FALSE(store->Replay(id));

  const std::vector<std::uint8_t> replay = Binary_Replay();
  EXPECT_FALSE(store->Attach_Replay(id, 4999, replay)) << "another score: the row was raised meanwhile";
  EXPECT_FALSE(store->Attach_Replay(id + 1000, 5000, replay)) << "no such row";
  EXPECT_FALSE(store->Set_Verdict(id, 5000, ReplayState::Verified, "")) << "no replay kept yet";
  // Attaching needs the row's current score and no replay yet; it moves the state to Pending.
  EXPECT_TRUE(store->Attach_Replay(id, 5000, replay));
  EXPECT_EQ(store->Get(id)->state, ReplayState::Pending);
  EXPECT_EQ(store->Replay(id), replay) << "the bytes as sent, zeros and all";
  EXPECT_FALSE(store->Attach_Replay(id, 5000, Binary_Replay(10))) << "a second replay is refused";
  EXPECT_EQ(store->Replay(id), replay) << "and changes nothing";
  EXPECT_FALSE(store->Reject_Unkept(id, 5000, "cannot be read")) << "a kept replay is not refused afterwards";
  // Pending lists the ids of rows waiting for a verdict.
  EXPECT_EQ(store->Pending(), std::vector<std::int64_t>{id});

  EXPECT_FALSE(store->Set_Verdict(id, 4000, ReplayState::Verified, "")) << "the verdict of another score";
  // None is not a verdict, even with the right score.
  EXPECT_FALSE(store->Set_Verdict(id, 5000, ReplayState::None, ""));
  EXPECT_TRUE(store->Set_Verdict(id, 5000, ReplayState::Verified, ""));
  EXPECT_EQ(store->Get(id)->state, ReplayState::Verified);
  EXPECT_TRUE(store->Pending().empty());
  // The operator's run again may come to another verdict; the replay stays.
  EXPECT_TRUE(store->Set_Verdict(id, 5000, ReplayState::Rejected, "its re-run differs:\tlevel 3\nframe 120"));
  EXPECT_EQ(store->Get(id)->state, ReplayState::Rejected);
  EXPECT_EQ(store->Get(id)->reason, "its re-run differs: level 3 frame 120") << "one line";
  EXPECT_EQ(store->Replay(id), replay);

  // A lower score changes nothing; a higher one is a new result.
  EXPECT_FALSE(store->Put(Stored(1, 4000)));
  EXPECT_EQ(store->Get(id)->state, ReplayState::Rejected);
  // A higher score resets the row: state None, no reason and no replay.
  EXPECT_TRUE(store->Put(Stored(1, 6000)));
  auto raised = store->Get(id);
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->score, 6000);
  EXPECT_EQ(raised->state, ReplayState::None);
  EXPECT_EQ(raised->reason, "");
  EXPECT_FALSE(store->Replay(id)) << "the old result's replay is dropped";
  EXPECT_FALSE(store->Set_Verdict(id, 6000, ReplayState::Verified, "")) << "no replay of the new result";

  // A replay refused before it was kept.
  EXPECT_FALSE(store->Reject_Unkept(id, 5000, "old score"));
  // Reject_Unkept needs a row without a replay and its current score.
  EXPECT_TRUE(store->Reject_Unkept(id, 6000, "it belongs to another game id"));
  EXPECT_EQ(store->Get(id)->state, ReplayState::Rejected);
  EXPECT_EQ(store->Get(id)->reason, "it belongs to another game id");
  EXPECT_FALSE(store->Attach_Replay(id, 6000, replay)) << "one replay per result, refused or kept";
  EXPECT_FALSE(store->Reject_Unkept(id, 6000, "again"));
  EXPECT_FALSE(store->Replay(id));

  // Pending rows come oldest first; a removed row takes its replay along.
  ASSERT_TRUE(store->Put(Stored(2, 100)));
  ASSERT_TRUE(store->Put(Stored(3, 200)));
  std::int64_t second = store->Find(4242, 2)->id, third = store->Find(4242, 3)->id;
  ASSERT_TRUE(store->Attach_Replay(third, 200, {1, 2, 3}));
  std::this_thread::sleep_for(1100ms);  // the replays' times are kept to the second
  // An empty replay still counts: it moves the row to Pending.
  ASSERT_TRUE(store->Attach_Replay(second, 100, {}));
  EXPECT_EQ(store->Replay(second), std::vector<std::uint8_t>{}) << "an empty replay is kept as empty, not lost";
  // The third row's replay was attached first, so it comes first though its id is higher.
  EXPECT_EQ(store->Pending(), (std::vector<std::int64_t>{third, second}));
  EXPECT_TRUE(store->Remove(third));
  EXPECT_FALSE(store->Get(third));
  EXPECT_FALSE(store->Replay(third));
  EXPECT_FALSE(store->Attach_Replay(third, 200, {1})) << "a removed row takes no replay";
  EXPECT_EQ(store->Pending(), std::vector<std::int64_t>{second});

  // Every state as `list` prints it, and --state picks one.
  HofdRun all = Run_Hofd({"list", "--db", db_});
  ASSERT_EQ(all.status, 0);
  // The heading of list, tab-separated.
  EXPECT_EQ(all.out.substr(0, all.out.find('\n')),
            "id\tplayer\tgame\tmode\tlevel\tdifficulty\tscore\treceived\tname\tstate\treason");
  EXPECT_NE(all.out.find("\tAnna\trejected\tit belongs to another game id\n"), std::string::npos) << all.out;
  // A pending row has an empty reason, so its line ends in a tab and the newline.
  EXPECT_NE(all.out.find("\tAnna\tpending\t\n"), std::string::npos) << all.out;
  HofdRun pending = Run_Hofd({"list", "--state", "pending", "--db", db_});
  ASSERT_EQ(pending.status, 0);
  // The heading and the one pending row.
  EXPECT_EQ(std::count(pending.out.begin(), pending.out.end(), '\n'), 2) << pending.out;
  EXPECT_EQ(pending.out.find("rejected"), std::string::npos) << pending.out;
  HofdRun verified = Run_Hofd({"list", "--state", "verified", "--db", db_});
  EXPECT_EQ(std::count(verified.out.begin(), verified.out.end(), '\n'), 1) << "the heading only";
  // An unknown state name ends with status 2, not the 1 of a command that failed.
  EXPECT_EQ(Run_Hofd({"list", "--state", "accepted", "--db", db_}).status, 2);
}

// The statements schema 1 made, to make such a database as an older server left it.
const char* const kSchemaOne[] = {
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "INSERT INTO schema_version (version) VALUES (1)",
    "CREATE TABLE results (id %ID% PRIMARY KEY%AUTO%, player BIGINT NOT NULL, game BIGINT NOT NULL, "
    "name TEXT NOT NULL, score BIGINT NOT NULL, mode INTEGER NOT NULL, level INTEGER NOT NULL, "
    "difficulty INTEGER NOT NULL, received TEXT NOT NULL, UNIQUE (player, game))",
    "CREATE INDEX results_rank ON results (mode, score DESC, id DESC)",
    "CREATE TABLE bans (kind TEXT NOT NULL, value TEXT NOT NULL, created TEXT NOT NULL, PRIMARY KEY (kind, value))",
    "INSERT INTO results (player, game, name, score, mode, level, difficulty, received) "
    "VALUES (7, 70, 'Old \xC3\x96st', 41000, 1, 12, 2, '2026-01-02 03:04:05')",
    "INSERT INTO bans (kind, value, created) VALUES ('player', '8', '2026-01-02 03:04:05')",
};

// Runs statements on the test's database behind the server's back; false
// with the reason in `error` when one fails.
bool Run_Sql(const std::string& db, const std::vector<std::string>& statements, std::string& error) {
  if (db.starts_with("postgresql://")) {
    PGconn* pg = PQconnectdb(db.c_str());
    bool ok = PQstatus(pg) == CONNECTION_OK;
    for (std::size_t i = 0; ok && i < statements.size(); ++i) {
      PGresult* r = PQexec(pg, statements[i].c_str());
      // A statement that returns rows also counts as success.
      ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
      PQclear(r);
    }
    // PQerrorMessage gives the connection's last error, from the connect or from the failing
    // statement.
    if (!ok) error = PQerrorMessage(pg);
    PQfinish(pg);
    return ok;
  }
  sqlite3* lite = nullptr;
  // sqlite3_open creates the file when it is missing; the handle is closed even when the open
  // failed, since sqlite3_open can still hand one back.
  bool ok = sqlite3_open(db.c_str(), &lite) == SQLITE_OK;
  for (std::size_t i = 0; ok && i < statements.size(); ++i)
    ok = sqlite3_exec(lite, statements[i].c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) error = sqlite3_errmsg(lite);
  sqlite3_close(lite);
  return ok;
}

TEST_P(HofdTest, ASchemaOneDatabaseIsMovedToTheNewSchemaOnOpenAndANewerOneRefused) {
  bool pg = GetParam() == "postgresql";
  std::vector<std::string> statements;
  // Fills the placeholders for the database at hand: a BIGSERIAL id on PostgreSQL, INTEGER
  // AUTOINCREMENT on SQLite. Only the first of each placeholder is replaced, and no statement
  // holds more than one.
  for (std::string statement : kSchemaOne) {
    auto put = [&](const std::string& from, const std::string& to) {
      if (auto at = statement.find(from); at != std::string::npos) statement.replace(at, from.size(), to);
    };
    put("%ID%", pg ? "BIGSERIAL" : "INTEGER");
    put("%AUTO%", pg ? "" : " AUTOINCREMENT");
    statements.push_back(statement);
  }
  std::string error;
  ASSERT_TRUE(Run_Sql(db_, statements, error)) << error;

  // Opening the store at start moves the database to the new schema.
  Start({"--table-max-age", "1"});
  hof::Table table = Table();
  // The old row is in mode 1; the table shows its name in the single-byte encoding and the JSON in
  // UTF-8.
  EXPECT_EQ(table[1][0].name, "Old \xD6st") << "the old row is served";
  EXPECT_EQ(table[1][0].score, 41000);
  auto json = client_->Get(std::string(hof::kResultsJsonPath));
  ASSERT_TRUE(json && json->status == 200);
  auto first = nlohmann::json::parse(json->body)["modes"][1]["results"][0];
  EXPECT_EQ(first["name"], "Old \xC3\x96st");
  // A moved row starts with no replay state.
  EXPECT_EQ(first["state"], "none");
  server_->Stop();

  auto store = hofd::Open_Store(db_);
  auto rows = store->All();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].state, hofd::ReplayState::None);
  EXPECT_EQ(rows[0].reason, "");
  // The received time is carried over unchanged.
  EXPECT_EQ(rows[0].received, "2026-01-02 03:04:05");
  EXPECT_EQ(store->Bans().size(), 1u) << "the bans are kept";
  // The moved row behaves as a new one: it takes a replay, and new results can be stored beside
  // it.
  EXPECT_TRUE(store->Attach_Replay(rows[0].id, 41000, Binary_Replay())) << "the moved row takes a replay";
  EXPECT_TRUE(store->Put(Stored(71, 500)));
  // Releases the store before the version is changed behind its back.
  store.reset();
  // Setting the version to 3 makes a database of a newer server; both the command and Open_Store
  // must refuse it.
  EXPECT_TRUE(Run_Sql(db_, {"UPDATE schema_version SET version = 3"}, error)) << error;
  HofdRun newer = Run_Hofd({"list", "--db", db_});
  EXPECT_EQ(newer.status, 1) << "a database of a newer server is refused";
  EXPECT_THROW(hofd::Open_Store(db_), hofd::StoreError);
}

// Rows given as "V900" (state and score), in the order they are stored:
// each later one has the higher id.
std::vector<std::int64_t> Store_Rows(hofd::Store& store, const std::string& rows, std::int64_t first_game) {
  // Each word is a state letter and a score: N leaves the row alone, R rejects it without a
  // replay, V attaches a replay and verifies it, any other letter (P) only attaches one. Game ids
  // count up from first_game, so each word is its own row.
  std::vector<std::int64_t> ids;
  std::istringstream words(rows);
  std::string word;
  for (std::int64_t game = first_game; words >> word; ++game) {
    std::int64_t score = std::stoll(word.substr(1));
    EXPECT_TRUE(store.Put(Stored(game, score)));
    std::int64_t id = store.Find(4242, game)->id;
    ids.push_back(id);
    if (word[0] == 'N') continue;
    if (word[0] == 'R') {
      EXPECT_TRUE(store.Reject_Unkept(id, score, "cannot be read"));
      continue;
    }
    EXPECT_TRUE(store.Attach_Replay(id, score, {1}));
    if (word[0] == 'V') EXPECT_TRUE(store.Set_Verdict(id, score, hofd::ReplayState::Verified, ""));
  }
  return ids;
}

// The stored rows a listing shows in mode 0, as "V900 N800".
std::string Listed(const hofd::Listing& listing) {
  std::string text;
  for (const hofd::ListedRow& row : listing[0]) {
    // Id 0 marks a padding row.
    if (row.id == 0) continue;
    // The state's value indexes this string, so the letters follow the ReplayState order None,
    // Pending, Verified, Rejected.
    char state = "NPVR"[int(row.state)];
    text += (text.empty() ? "" : " ") + std::string(1, state) + std::to_string(row.entry.score);
  }
  return text;
}

TEST_P(HofdTest, HoldTopAndVerifiedOnlyPickTheListedRows) {
  struct Case {
    const char* rows;
    int hold_top;
    bool verified_only;
    const char* listed;
  };
  // Scores above every padding result, so the stored rows lead.
  const Case cases[] = {
      {"V90000 P95000 V80000 N85000 R70000", 0, false, "P95000 V90000 N85000 V80000 R70000"},
      {"V90000 P95000 V80000 N85000 R70000", 1, false, "V90000 N85000 V80000 R70000"},
      {"V90000 P95000 V80000 N85000 R70000", 2, false, "V90000 V80000 R70000"},
      {"V90000 P95000 V80000 N85000 R70000", 3, false, "V90000 V80000"},  // fewer than 3 verified
      {"V90000 P95000 V80000 N85000 R70000", 15, false, "V90000 V80000"},
      {"V90000 P95000 V80000 N85000 R70000", 0, true, "V90000 V80000"},
      {"V90000 P95000 V80000 N85000 R70000", 1, true, "V90000 V80000"},
      {"N99000 P98000", 1, false, ""},  // nothing verified: nothing listed
      {"V80000 N80000", 1, false, "V80000"},  // the newer equal score ranks above the verified one
      {"N80000 V80000", 1, false, "V80000 N80000"},  // the older equal score ranks below it
      {"P96000 V90000 N85000", 1, false, "V90000 N85000"},
  };
  // hold_top n keeps unverified rows out of the places above the nth verified row. With V90000
  // P95000 V80000 N85000 R70000 and n = 2, P95000 and N85000 rank above V80000 and drop, while
  // R70000 below it stays; with fewer than n verified rows only verified rows are listed.
  auto store = hofd::Open_Store(db_);
  DefaultResults defaults = Draw_Default_Results();
  std::int64_t game = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + ", hold " + std::to_string(c.hold_top) + (c.verified_only ? ", verified only" : ""));
    // Clears the store between cases; game ids advance by 10 so no case meets an earlier one's
    // rows.
    for (const hofd::StoredResult& r : store->All()) store->Remove(r.id);
    Store_Rows(*store, c.rows, game);
    game += 10;
    hofd::Listing listing = hofd::Build_Listing(*store, defaults, {c.verified_only, c.hold_top});
    EXPECT_EQ(Listed(listing), c.listed);
    // Padding fills each mode to fifteen whatever was hidden.
    for (const auto& mode : listing) EXPECT_EQ(mode.size(), 15u);
  }
  // Fifteen verified rows and more below them: held places and the rest.
  for (const hofd::StoredResult& r : store->All()) store->Remove(r.id);
  std::string many;
  // Scores 100000 down to 81000 in steps of 1000, V and N alternating.
  for (int i = 0; i < 20; ++i) many += (i % 2 ? " N" : " V") + std::to_string(100000 - i * 1000);
  Store_Rows(*store, many, game);
  std::string listed = Listed(hofd::Build_Listing(*store, defaults, {false, 4}));
  // With four held places N99000, N97000 and N95000 rank above the fourth V (94000) and drop;
  // N93000 is the first unverified row shown.
  EXPECT_EQ(listed.substr(0, 41), "V100000 V98000 V96000 V94000 N93000 V9200") << listed;
  // Fourteen spaces mean fifteen rows, all stored: the 17 stored rows left outnumber the places.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), ' '), 14) << "fifteen rows: " << listed;
}

TEST_P(HofdTest, VerifiedResultsAreMarkedAndTheirReplaysServedAndHofJsonFollowsTheTable) {
  using hofd::ReplayState;
  Start({"--uploads-per-minute", "100000", "--upload-burst", "100000", "--table-max-age", "1"});
  for (const hof::Upload& u : {Good_Upload(1, 50000), Good_Upload(2, 49000), Good_Upload(4, 20000, 1)})
    ASSERT_TRUE(Accepted(Send(u)));
  auto store = hofd::Open_Store(db_);
  // A name no upload may carry, put in behind the server's back: what JSON
  // must escape, and a character beyond ASCII.
  ASSERT_TRUE(store->Put(Stored(3, 47000, 0, "Mal \"lo\" \\ry </b> \xD6")));
  const std::int64_t verified = store->Find(4242, 1)->id, pending = store->Find(4242, 2)->id,
                     rejected = store->Find(4242, 3)->id, none = store->Find(4242, 4)->id;
  const std::vector<std::uint8_t> replay = Binary_Replay(5000);
  ASSERT_TRUE(store->Attach_Replay(verified, 50000, replay));
  ASSERT_TRUE(store->Set_Verdict(verified, 50000, ReplayState::Verified, ""));
  ASSERT_TRUE(store->Attach_Replay(pending, 49000, replay));
  ASSERT_TRUE(store->Attach_Replay(rejected, 47000, replay));
  ASSERT_TRUE(store->Set_Verdict(rejected, 47000, ReplayState::Rejected, "its re-run differs"));
  const std::string download = "/brivale/replay/" + std::to_string(verified);

  auto json_of = [&] {
    auto r = client_->Get(std::string(hof::kResultsJsonPath));
    EXPECT_TRUE(r && r->status == 200);
    if (r) EXPECT_EQ(r->get_header_value("Content-Type"), "application/json; charset=utf-8");
    return r ? r->body : std::string();
  };
  // Waits for a rebuilt table that reflects the verdicts set behind the server's back.
  ASSERT_TRUE(Within(5s, [&] { return json_of().find("verified") != std::string::npos; }));
  std::string text = Table_Text();
  hof::Table table = Table();
  nlohmann::json json = nlohmann::json::parse(json_of());
  ASSERT_EQ(json["modes"].size(), 2u);
  std::map<std::string, int> states;
  for (int mode = 0; mode < 2; ++mode) {
    const auto& results = json["modes"][mode]["results"];
    EXPECT_EQ(json["modes"][mode]["mode"], mode);
    ASSERT_EQ(results.size(), 15u);
    for (int i = 0; i < 15; ++i) {
      const auto& r = results[std::size_t(i)];
      const hof::TableEntry& e = table[std::size_t(mode)][std::size_t(i)];
      SCOPED_TRACE("mode " + std::to_string(mode) + " place " + std::to_string(i));
      EXPECT_EQ(r["rank"], i + 1);
      // The JSON gives each name in UTF-8 and the table in the single-byte encoding; converting
      // the table's name must give the JSON's.
      EXPECT_EQ(r["name"], Windows1252_To_Utf8(e.name));
      EXPECT_EQ(r["score"], e.score);
      EXPECT_EQ(r["level"], e.level);
      EXPECT_EQ(r["difficulty"], e.difficulty);
      EXPECT_EQ(r["mode"], mode);
      std::string state = r["state"];
      ++states[state];
      if (e.name == "Wendra") EXPECT_EQ(state, "none") << "a padding row";
      // Only a verified row carries a replay link.
      EXPECT_EQ(r.contains("replay"), state == "verified");
      // No player id, game id or row id in the JSON.
      EXPECT_FALSE(r.contains("player") || r.contains("game") || r.contains("id"));
    }
  }
  EXPECT_EQ(table[0][0].score, 50000);
  EXPECT_EQ(json["modes"][0]["results"][0]["replay"], download);
  EXPECT_EQ(json["modes"][0]["results"][1]["state"], "pending");
  EXPECT_EQ(json["modes"][0]["results"][2]["state"], "rejected");
  EXPECT_EQ(json["modes"][0]["results"][2]["name"], "Mal \"lo\" \\ry </b> \xC3\x96");
  // Four stored rows, one of each state, and 26 padding rows make 30; the none count of 27 is the
  // stored mode-1 row plus the padding.
  EXPECT_EQ((states == std::map<std::string, int>{{"verified", 1}, {"pending", 1}, {"rejected", 1}, {"none", 27}}), true);
  EXPECT_EQ(json_of().find("4242"), std::string::npos) << "no player id";

  // The page: the mark and the link on the verified row only.
  auto page = client_->Get("/");
  ASSERT_TRUE(page && page->status == 200);
  // Matches each table row without running into the next; `.` does not match a newline, so each
  // row is expected on one line.
  std::regex row_of("<tr>(?:(?!</tr>).)*</tr>");
  int marked = 0;
  for (auto it = std::sregex_iterator(page->body.begin(), page->body.end(), row_of); it != std::sregex_iterator(); ++it) {
    std::string row = it->str();
    bool mark = row.find("class=\"verified\"") != std::string::npos, link = row.find("href=\"") != std::string::npos;
    // The mark and the link come together or not at all.
    EXPECT_EQ(mark, link) << row;
    if (!mark) continue;
    ++marked;
    EXPECT_NE(row.find("title=\"Verified"), std::string::npos) << row;
    EXPECT_NE(row.find("href=\"" + download + "\""), std::string::npos) << row;
    EXPECT_NE(row.find(">50000<"), std::string::npos) << row;
  }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(page->body.find("<script"), std::string::npos);

  // The download: the verified replay only, ids read strictly.
  auto got = client_->Get(download);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->get_header_value("Content-Type"), hof::kReplayContentType);
  EXPECT_EQ(got->get_header_value("Content-Disposition"),
            "attachment; filename=\"brivale-" + std::to_string(verified) + ".brivale-replay\"");
  EXPECT_EQ(std::vector<std::uint8_t>(got->body.begin(), got->body.end()), replay);
  std::string id = std::to_string(verified);
  // Every other state, a missing id, and ids with a leading zero, a sign, trailing text, an extra
  // segment, a negative value, an overflow or an encoded NUL all answer 404.
  for (const std::string& path : std::vector<std::string>{
           "/brivale/replay/" + std::to_string(pending), "/brivale/replay/" + std::to_string(rejected),
        "/brivale/replay/" + std::to_string(none), "/brivale/replay/999999", "/brivale/replay/",
        "/brivale/replay/0" + id, "/brivale/replay/+" + id, "/brivale/replay/" + id + "x",
        "/brivale/replay/" + id + "/x", "/brivale/replay/-1", "/brivale/replay/99999999999999999999",
        "/brivale/replay/1%00"}) {
    auto refused = client_->Get(path);
    ASSERT_TRUE(refused) << path;
    EXPECT_EQ(refused->status, 404) << path;
    // A refusal must not look like a replay download.
    EXPECT_NE(refused->get_header_value("Content-Type"), hof::kReplayContentType) << path;
  }
  // A raised score is a new result: no mark and no download until its own replay is verified.
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 51000))));
  // Raising the score drops the replay, so the old link is gone at once, before any table rebuild.
  EXPECT_EQ(client_->Get(download)->status, 404);
  EXPECT_TRUE(Within(5s, [&] { return json_of().find("verified") == std::string::npos; }));
  // Verifies the raised result behind the server's back, so the --verified-only run has one
  // verified row.
  ASSERT_TRUE(store->Attach_Replay(verified, 51000, replay));
  ASSERT_TRUE(store->Set_Verdict(verified, 51000, ReplayState::Verified, ""));

  // --verified-only: the table, the page and hof.json hold the verified row and padding.
  server_->Stop();
  Start({"--verified-only"});
  hof::Table only = Table();
  EXPECT_EQ(only[0][0].score, 51000);
  for (int i = 1; i < 15; ++i) EXPECT_EQ(only[0][std::size_t(i)].name, "Wendra") << i;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(only[1][std::size_t(i)].name, "Wendra") << i;
  std::string only_page = client_->Get("/")->body;
  // The page escapes a quote as &quot;, so this is where the rejected row's name would appear.
  EXPECT_EQ(only_page.find("Mal &quot;lo"), std::string::npos);
  // The verified row's name shows in UTF-8.
  EXPECT_NE(only_page.find("Anna-Maria \xC3\x96st"), std::string::npos);
  nlohmann::json only_json = nlohmann::json::parse(json_of());
  EXPECT_EQ(only_json["modes"][0]["results"][0]["state"], "verified");
  for (int i = 1; i < 15; ++i) EXPECT_EQ(only_json["modes"][0]["results"][std::size_t(i)]["state"], "none");
}

// What an operator meets: outages, start-up noise, passwords, backups,
// metrics. Each test picks the store it is about.
class Operations : public HofdTest {
 protected:
  void Use_Postgres() {
    if (!Cluster().Running()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << Cluster().Error();
    db_ = Cluster().New_Database();
  }
  void Use_Sqlite() { db_ = folder_.Path() + "/hof.sqlite"; }
  // SetUp does nothing, so each test picks its store and a test about SQLite needs no cluster.
  void SetUp() override {}
};

// The cluster is started again whatever the test's outcome.
struct OutageGuard {
  ~OutageGuard() {
    // Runs in the destructor, so a failing assertion after the stop does not leave later tests
    // without PostgreSQL.
    if (!Cluster().Running()) Cluster().Start();
  }
};

std::string Command_Line(pid_t pid) {
  // cmdline holds the arguments as the process shows them now, separated by NUL bytes.
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(Operations, DuringAPostgresOutageTheLastTableIsServedAndTheReasonLogged) {
  Use_Postgres();
  // Use_Postgres may skip or fail; the test returns before starting anything.
  if (IsSkipped() || HasFatalFailure()) return;
  Start({"--table-max-age", "1"});
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 44444))));
  std::string text = Table_Text();
  auto page = client_->Get("/");
  ASSERT_TRUE(page && page->status == 200);

  OutageGuard guard;
  ASSERT_TRUE(Cluster().Stop());
  for (int i = 0; i < 6; ++i) {  // 3 s: well past the table's age and the retries
    std::this_thread::sleep_for(500ms);
    auto t = client_->Get(std::string(hof::kTablePath));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->status, 200) << i;
    EXPECT_EQ(t->body, text) << i;
    auto p = client_->Get("/");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->status, 200) << i;
    EXPECT_EQ(p->body, page->body) << i;
  }
  // Health and uploads answer 503 while reads still get the last table built.
  EXPECT_EQ(client_->Get("/healthz")->status, 503);
  auto upload = Send(Good_Upload(2, 50000));
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->status, 503);

  std::string log = server_->Log();
  std::size_t at = log.find("error: the table cannot be read");
  ASSERT_NE(at, std::string::npos) << log;
  // The error is logged once per outage, not on each retry.
  EXPECT_EQ(log.find("error: the table cannot be read", at + 1), std::string::npos) << "once per outage:\n" << log;
  std::string line = log.substr(at, log.find('\n', at) - at);
  std::size_t reason = line.find("postgresql: ");
  ASSERT_NE(reason, std::string::npos) << line;
  // More than ten characters follow the "postgresql: " prefix, so the database's own message was
  // kept.
  EXPECT_GT(line.size() - reason, std::string("postgresql: ").size() + 10) << "the database's reason: " << line;
  EXPECT_EQ(log.find("error: postgresql: \n"), std::string::npos) << "an error without its reason:\n" << log;

  ASSERT_TRUE(Cluster().Start());
  // Up to 50 checks 200 ms apart, about 10 s, for the server to reconnect.
  for (int i = 0; i < 50 && client_->Get("/healthz")->status != 200; ++i) std::this_thread::sleep_for(200ms);
  EXPECT_EQ(client_->Get("/healthz")->status, 200);
  ASSERT_TRUE(Accepted(Send(Good_Upload(2, 50000))));
  EXPECT_EQ(Table()[0][0].score, 50000) << "current again after the outage";
  EXPECT_NE(server_->Log().find("answers again"), std::string::npos);
}

TEST_F(Operations, AStartOnAnExistingPostgresDatabasePrintsNoNotice) {
  Use_Postgres();
  if (IsSkipped() || HasFatalFailure()) return;
  Start();
  server_->Stop();
  Start();  // the tables are there now: IF NOT EXISTS would say so
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 1000))));
  std::string log = server_->Log();
  // The log holds no notice from the database, only the normal start line.
  EXPECT_EQ(log.find("NOTICE"), std::string::npos) << log;
  EXPECT_NE(log.find("listening on"), std::string::npos) << log;
}

TEST_F(Operations, ThePostgresPasswordComesFromAFileOrLibpqsOwnVariables) {
  if (!Cluster().Running()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << Cluster().Error();
  const std::string password = "Pw-7f3a-secret";
  // A database whose role needs a password.
  db_ = Cluster().New_Password_Database(password);
  std::string good_file = folder_.Path() + "/password", bad_file = folder_.Path() + "/wrong";
  std::ofstream(good_file) << password << "\n";
  std::ofstream(bad_file) << "not-it\n";

  EXPECT_EQ(Run_Hofd({"list", "--db", db_}).status, 1) << "the role needs its password";
  EXPECT_EQ(Run_Hofd({"list", "--db", db_, "--db-password-file", bad_file}).status, 1);
  EXPECT_EQ(Run_Hofd({"list", "--db", db_, "--db-password-file", good_file}).status, 0);
  // Children started through popen inherit the environment, so the variable is unset right after
  // to keep it from later runs.
  setenv("PGPASSWORD", password.c_str(), 1);
  EXPECT_EQ(Run_Hofd({"list", "--db", db_}).status, 0) << "PGPASSWORD is libpq's to read";
  unsetenv("PGPASSWORD");
  std::string passfile = folder_.Path() + "/pgpass";
  // A libpq password file line: host, port, database, role and password, with wildcards.
  std::ofstream(passfile) << "*:*:*:" << PgCluster::kPasswordRole << ":" << password << "\n";
  // libpq ignores a password file others may read, so it is made owner-only.
  chmod(passfile.c_str(), 0600);
  setenv("PGPASSFILE", passfile.c_str(), 1);
  EXPECT_EQ(Run_Hofd({"list", "--db", db_}).status, 0) << "PGPASSFILE is libpq's to read";
  unsetenv("PGPASSFILE");

  Start({"--db-password-file", good_file});
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 2000))));
  // The password must appear neither among the server's arguments nor in its log.
  EXPECT_EQ(Command_Line(server_->Pid()).find(password), std::string::npos);
  EXPECT_EQ(server_->Log().find(password), std::string::npos);
  server_->Stop();

  // A password put into the URI all the same: hidden from the process title
  // once started, and the log warns.
  std::string in_uri = db_;
  in_uri.replace(in_uri.find("postgresql://") + 13, 0, std::string(PgCluster::kPasswordRole) + ":" + password + "@");
  server_ = std::make_unique<HofdProcess>(in_uri);
  ASSERT_GT(server_->Port(), 0) << server_->Log();
  // Once started, the server keeps the password out of its command line.
  EXPECT_EQ(Command_Line(server_->Pid()).find(password), std::string::npos) << Command_Line(server_->Pid());
  EXPECT_EQ(server_->Log().find(password), std::string::npos);
  EXPECT_NE(server_->Log().find("warning: the --db URI holds a password"), std::string::npos) << server_->Log();
}

// brivale-hofd with `arguments`: its exit status and what it wrote on stderr.
HofdRun Run_Hofd_Stderr(const std::vector<std::string>& arguments) {
  std::string command = std::string(HOFD_BINARY);
  for (const std::string& a : arguments) command += " '" + a + "'";
  HofdRun run{-1, {}};
  // The order 2>&1 >/dev/null points stderr at the pipe first and then stdout at /dev/null, so
  // `out` holds stderr alone.
  FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(Operations, ABackupTakenWhileServingOpensAndHoldsTheRows) {
  Use_Sqlite();
  Start();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Accepted(Send(Good_Upload(i + 1, 1000 + i))));
  // Uploads keep coming while the copy is taken.
  std::atomic<bool> done{false};
  // Uploads keep coming on another connection until the backup ends, at most 2000.
  std::thread uploads([&, port = server_->Port()] {
    httplib::Client c("127.0.0.1", port);
    for (int i = 0; !done && i < 2000; ++i)
      c.Post(std::string(hof::kUploadPath), hof::Upload_Body(Good_Upload(100 + i, 500)),
             std::string(hof::kFormContentType).c_str());
  });
  std::string copy = folder_.Path() + "/copy.sqlite";
  HofdRun backup = Run_Hofd({"backup", copy, "--db", db_});
  done = true;
  uploads.join();
  ASSERT_EQ(backup.status, 0) << backup.out;
  // No partial file remains after a finished backup.
  EXPECT_FALSE(std::filesystem::exists(copy + ".part"));
  struct stat st {};
  ASSERT_EQ(stat(copy.c_str(), &st), 0);
  // The copy is readable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  HofdRun listed = Run_Hofd({"list", "--db", copy});
  ASSERT_EQ(listed.status, 0);
  for (int i = 0; i < 20; ++i)
    EXPECT_NE(listed.out.find("\t" + std::to_string(1000 + i) + "\t"), std::string::npos) << "row with score " << 1000 + i;
  EXPECT_TRUE(Accepted(Send(Good_Upload(9999, 777)))) << "the server kept serving";

  std::string nowhere = folder_.Path() + "/missing.sqlite";
  // A backup of a missing database ends with status 1 and must not create the file.
  EXPECT_EQ(Run_Hofd({"backup", folder_.Path() + "/copy2.sqlite", "--db", nowhere}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(nowhere)) << "a backup made the database it was to copy";
}

TEST_F(Operations, BackupOfPostgresIsRefusedInOneLineNamingPgDump) {
  if (!Cluster().Running()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << Cluster().Error();
  std::string copy = folder_.Path() + "/copy";
  // The refusal is written to stderr, hence Run_Hofd_Stderr.
  HofdRun run = Run_Hofd_Stderr({"backup", copy, "--db", Cluster().New_Database()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("pg_dump"), std::string::npos) << run.out;
  // The refusal is a single line.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_FALSE(std::filesystem::exists(copy));
}

// The samples of a Prometheus text exposition, "name{labels}" to value;
// every line that is neither a sample nor a # HELP / # TYPE line fails.
std::map<std::string, double> Parse_Exposition(const std::string& text) {
  // A comment line is # HELP with a metric name and text, or # TYPE with one of the five types.
  static const std::regex comment(R"(# (HELP [a-zA-Z_:][a-zA-Z0-9_:]* .*|TYPE [a-zA-Z_:][a-zA-Z0-9_:]* (counter|gauge|histogram|summary|untyped)))");
  // A sample is a metric name, an optional {label="value",...} block with backslash escapes, a
  // space and a number, ±Inf or NaN; a trailing timestamp does not match.
  static const std::regex sample(
      R"(([a-zA-Z_:][a-zA-Z0-9_:]*)(\{[a-zA-Z_][a-zA-Z0-9_]*="(?:[^"\\\n]|\\.)*"(?:,[a-zA-Z_][a-zA-Z0-9_]*="(?:[^"\\\n]|\\.)*")*\})? (-?[0-9.]+(?:[eE][-+]?[0-9]+)?|[+-]Inf|NaN))");
  std::map<std::string, double> samples;
  std::set<std::string> typed;
  std::istringstream lines(text);
  std::string line;
  EXPECT_TRUE(text.ends_with("\n"));
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_match(line, m, comment)) {
      // The name after "# TYPE " runs to the next space; 7 is the length of "# TYPE ".
      if (line.starts_with("# TYPE ")) typed.insert(line.substr(7, line.find(' ', 7) - 7));
      continue;
    }
    if (!std::regex_match(line, m, sample)) {
      ADD_FAILURE() << "not a sample: " << line;
      continue;
    }
    std::string name = m[1];
    bool declared = typed.count(name) > 0;
    // Histogram series ending in _bucket, _sum or _count count as declared by their base name's #
    // TYPE.
    for (const char* suffix : {"_bucket", "_sum", "_count"})
      if (name.ends_with(suffix)) declared = declared || typed.count(name.substr(0, name.size() - std::strlen(suffix)));
    EXPECT_TRUE(declared) << "a sample before its # TYPE: " << line;
    // The key is the name with its label block as written, such as a name followed by
    // {status="200"}.
    samples[name + std::string(m[2])] = std::stod(m[3]);
  }
  return samples;
}

TEST_F(Operations, MetricsCountRequestsUploadsAndDatabaseTimeInPrometheusText) {
  Use_Sqlite();
  // Burst 4 at one a minute: every upload request takes a share, malformed ones too, so the first
  // four pass the limiter and the fifth is refused.
  Start({"--upload-burst", "4", "--uploads-per-minute", "1"});
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 5000))));
  ASSERT_TRUE(Accepted(Send(Good_Upload(1, 5000))));  // the retry: stored once
  EXPECT_EQ(Post("garbage")->status, 400);
  hof::Upload bad = Good_Upload(2);
  bad.level = 40;
  EXPECT_EQ(Send(bad)->status, 422);
  EXPECT_EQ(Send(Good_Upload(3))->status, 429);
  for (int i = 0; i < 3; ++i) Table_Text();
  EXPECT_EQ(client_->Get("/nothing")->status, 404);
  // Refused by the front before any route: counted all the same.
  RawAnswer framed = Raw_Exchange(server_->Port(), "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n");
  EXPECT_TRUE(framed.bytes.starts_with("HTTP/1.1 400")) << framed.bytes;

  auto r = client_->Get("/metrics");
  ASSERT_TRUE(r && r->status == 200);
  EXPECT_TRUE(r->get_header_value("Content-Type").starts_with("text/plain; version=0.0.4")) << r->get_header_value("Content-Type");
  std::map<std::string, double> m = Parse_Exposition(r->body);
  // Five 200s: two uploads and three table reads.
  EXPECT_EQ(m["brivale_hofd_requests_total{status=\"200\"}"], 5) << r->body;
  EXPECT_EQ(m["brivale_hofd_requests_total{status=\"400\"}"], 2) << "the route's and the front's";
  EXPECT_EQ(m["brivale_hofd_requests_total{status=\"422\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_requests_total{status=\"429\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_requests_total{status=\"404\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_uploads_total{outcome=\"accepted\",reason=\"stored\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_uploads_total{outcome=\"accepted\",reason=\"already_stored\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_uploads_total{outcome=\"refused\",reason=\"malformed\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_uploads_total{outcome=\"refused\",reason=\"invalid\"}"], 1);
  EXPECT_EQ(m["brivale_hofd_uploads_total{outcome=\"refused\",reason=\"rate_limited\"}"], 1);
  // The retry is stored once, yet both accepted uploads reached put.
  EXPECT_EQ(m["brivale_hofd_store_seconds_count{operation=\"put\"}"], 2);
  EXPECT_GE(m["brivale_hofd_store_seconds_count{operation=\"best\"}"], 2) << "the table read both modes";
  double sum = m["brivale_hofd_store_seconds_sum{operation=\"put\"}"];
  EXPECT_GT(sum, 0);
  EXPECT_LT(sum, 10);
  // The +Inf bucket counts every put.
  EXPECT_EQ(m["brivale_hofd_store_seconds_bucket{operation=\"put\",le=\"+Inf\"}"], 2);
  double previous = 0;
  // Buckets are cumulative, so no finite bucket of put exceeds the total of 2, and at least one
  // must be above 0.
  for (const auto& [key, value] : m)
    if (key.starts_with("brivale_hofd_store_seconds_bucket{operation=\"put\"") && key.find("+Inf") == std::string::npos) {
      EXPECT_LE(value, 2) << key;
      previous = std::max(previous, value);
    }
  EXPECT_GT(previous, 0) << "the puts fall under a finite bound";
}

// Each test runs once per store; the parameter string names the instance.
INSTANTIATE_TEST_SUITE_P(Stores, HofdTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace hofd_test
