// The game's two exchanges against the real brivale-hofd on a loopback port,
// and against listeners that misbehave: refused, stopped, silent, endless
// and garbage answers. Every exchange must end within its limit while the
// caller's waiting callback keeps being called.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "fake_listener.h"
#include "hofd_process.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/server_setting.h"

namespace {
using namespace online;
using hofd_test::FakeListener;
using Clock = std::chrono::steady_clock;

ServerAddress Loopback(int port) { return *Parse_Server("http://127.0.0.1:" + std::to_string(port)); }

std::string Sample_Body(const std::string& name, std::int64_t score, std::int64_t game) {
  hof::Upload u;
  u.name = name;
  u.score = score;
  u.code = hof::Check_Code(score, 1234567890);
  u.player = 4242;
  u.mode = 1;
  u.level = 23;
  u.difficulty = 2;
  u.game = game;
  return hof::Upload_Body(u);
}

// Counts the calls and the longest gap between two of them.
struct WaitingProbe {
  int calls = 0;
  Clock::time_point last = Clock::now();
  double longest_gap_ms = 0;
  WhileWaiting Callback() {
    return [this] {
      auto now = Clock::now();
      longest_gap_ms = std::max(longest_gap_ms, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      ++calls;
      return true;
    };
  }
};

double Ms_Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class HofClient : public ::testing::Test {
 protected:
  hofd_test::TempFolder folder;
};

TEST_F(HofClient, UploadThenFetchShowsTheResultFromTheServer) {
  hofd_test::HofdProcess server(folder.Path() + "/hof.sqlite");
  ASSERT_TRUE(server.Running());
  WaitingProbe probe;
  EXPECT_TRUE(Post_Form(Loopback(server.Port()), hof::Encode_Form(std::string(hof::kUploadPath)),
                        Sample_Body("Anna-Maria \xD6st", 98765, 1), probe.Callback()));
  // The same game again is accepted and stores nothing new.
  EXPECT_TRUE(Post_Form(Loopback(server.Port()), hof::kUploadPath, Sample_Body("Anna-Maria \xD6st", 98765, 1),
                        probe.Callback()));
  // A form the server refuses is a failed upload.
  EXPECT_FALSE(Post_Form(Loopback(server.Port()), hof::kUploadPath, "name=x", probe.Callback()));

  InternetTables table{};
  ASSERT_TRUE(Get_Table(Loopback(server.Port()), hof::Encode_Form(std::string(hof::kTablePath)), table,
                        probe.Callback()));
  EXPECT_EQ(table[1][0].Name, "Anna-Maria \xD6st");
  EXPECT_EQ(table[1][0].Score, 98765);
  EXPECT_EQ(table[1][0].Level, 23);
  EXPECT_EQ(table[1][0].Difficulty, 2);
  EXPECT_FALSE(table[0][14].Name.empty());  // the server pads both modes to fifteen
}

TEST_F(HofClient, RefusedAndStoppedServersFailAtOnce) {
  const std::string db = folder.Path() + "/hof.sqlite";
  int port = 0;
  {
    hofd_test::HofdProcess server(db);
    ASSERT_TRUE(server.Running());
    port = server.Port();
    EXPECT_EQ(server.Stop(), 0);
  }
  for (int p : {port, hofd_test::Closed_Port()}) {
    auto start = Clock::now();
    InternetTables table{};
    EXPECT_FALSE(Post_Form(Loopback(p), hof::kUploadPath, Sample_Body("Anna", 10, 2), nullptr));
    EXPECT_FALSE(Get_Table(Loopback(p), hof::kTablePath, table, nullptr));
    EXPECT_LT(Ms_Since(start), 2000);
  }
}

TEST_F(HofClient, ASilentServerEndsWithinTheLimitWhileTheWaitingGoesOn) {
  FakeListener silent(FakeListener::Kind::Silent);
  WaitingProbe probe;
  auto start = Clock::now();
  EXPECT_FALSE(Post_Form(Loopback(silent.Port()), hof::kUploadPath, Sample_Body("Anna", 10, 3), probe.Callback()));
  const double took = Ms_Since(start);
  EXPECT_GE(took, 9500);
  EXPECT_LT(took, 11500);
  EXPECT_EQ(silent.Accepted(), 1);
  // Called about every 15 ms throughout; no wait of the exchange blocks the
  // window (the bound leaves room for a busy machine's scheduling, far below
  // the 5 s and 10 s time-outs a blocking wait would show).
  EXPECT_GT(probe.calls, 300);
  EXPECT_LT(probe.longest_gap_ms, 250);
}

TEST_F(HofClient, AWaitingCallbackThatSaysStopEndsTheExchangeAtOnce) {
  FakeListener silent(FakeListener::Kind::Silent);
  int calls = 0;
  auto start = Clock::now();
  InternetTables table{};
  EXPECT_FALSE(Get_Table(Loopback(silent.Port()), hof::kTablePath, table, [&] { return ++calls < 5; }));
  EXPECT_EQ(calls, 5);
  EXPECT_LT(Ms_Since(start), 1000);
}

TEST_F(HofClient, HugeAndGarbageAnswersAreReadSafely) {
  // 100 MB of a valid-looking table repeated: read to its end, only the
  // first part kept; far more than 30 results, so the fetch fails.
  std::string result = "Flood\r\n1\r\n1\r\n\r\n0\r\n\r\n\r\n";
  std::string chunk;
  while (chunk.size() < 1 << 20) chunk += result;
  FakeListener huge(FakeListener::Kind::Answer, "HTTP/1.0 200 OK\r\n\r\n", chunk, 100);
  InternetTables table{};
  WaitingProbe probe;
  auto start = Clock::now();
  auto answer = Exchange(Loopback(huge.Port()), hof::kTablePath, false, "", probe.Callback());
  EXPECT_TRUE(answer.complete);
  EXPECT_GE(answer.received, std::size_t(100) << 20);
  EXPECT_EQ(answer.kept.size(), TransferLimits{}.most_kept);
  EXPECT_LT(Ms_Since(start), 10000);
  EXPECT_FALSE(Get_Table(Loopback(huge.Port()), hof::kTablePath, table, probe.Callback()));
  EXPECT_EQ(table[1][14].Name, "Flood");

  std::string garbage = "HTTP/1.0 200 OK\r\n\r\n";
  for (int i = 0; i < 100000; ++i) garbage += char((i * 2654435761u) >> 13);
  FakeListener noise(FakeListener::Kind::Answer, garbage);
  InternetTables other{};
  EXPECT_FALSE(Get_Table(Loopback(noise.Port()), hof::kTablePath, other, nullptr));
  EXPECT_FALSE(Post_Form(Loopback(noise.Port()), hof::kUploadPath, "x", nullptr));
  for (const auto& mode : other)
    for (const HallOfFameEntry& e : mode) {
      EXPECT_LE(e.Name.size(), 40u);
      EXPECT_GE(e.Score, 0);
      EXPECT_TRUE(e.Level >= 0 && e.Level <= 36 && e.Difficulty >= 0 && e.Difficulty <= 2);
    }

  // Not an HTTP answer at all: the exchange fails, nothing is taken from it.
  FakeListener raw(FakeListener::Kind::Answer, "Succeded\r\n");
  EXPECT_FALSE(Post_Form(Loopback(raw.Port()), hof::kUploadPath, "x", nullptr));
}

TEST_F(HofClient, TheRequestsAreHttp10WithTheGamesNameAndTheFormAsWritten) {
  FakeListener yes(FakeListener::Kind::Answer, "HTTP/1.0 200 OK\r\n\r\nUpload Succeded.");
  const std::string body = Sample_Body("Anna", 12, 5);
  EXPECT_TRUE(Post_Form(Loopback(yes.Port()), hof::kUploadPath, body, nullptr));
  const std::string post = yes.Last_Request();
  EXPECT_EQ(post.rfind("POST /brivale/reghof.asp HTTP/1.0\r\n", 0), 0u) << post;
  EXPECT_NE(post.find("\r\nUser-Agent: Brivale\r\n"), std::string::npos) << post;
  EXPECT_NE(post.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << post;
  EXPECT_NE(post.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos) << post;
  EXPECT_EQ(post.find("Accept:"), std::string::npos) << post;
  EXPECT_EQ(post.substr(post.size() - body.size()), body);

  InternetTables table{};
  EXPECT_FALSE(Get_Table(Loopback(yes.Port()), hof::kTablePath, table, nullptr));
  const std::string get = yes.Last_Request();
  EXPECT_EQ(get.rfind("GET /brivale/hof_data.txt HTTP/1.0\r\n", 0), 0u) << get;
  EXPECT_EQ(get.find("Content-Type"), std::string::npos) << get;
  // The data: "%3F" and up to nine digits.
  const std::size_t data = get.find("\r\n\r\n") + 4;
  const std::string tail = get.substr(data);
  EXPECT_EQ(tail.rfind("%3F", 0), 0u) << tail;
  EXPECT_TRUE(tail.size() >= 4 && tail.size() <= 12) << tail;
  EXPECT_EQ(tail.find_first_not_of("0123456789", 3), std::string::npos) << tail;

  FakeListener no(FakeListener::Kind::Answer, "HTTP/1.0 200 OK\r\n\r\nSucceeded");  // spelt the usual way
  EXPECT_FALSE(Post_Form(Loopback(no.Port()), hof::kUploadPath, "x", nullptr));
}

}  // namespace
