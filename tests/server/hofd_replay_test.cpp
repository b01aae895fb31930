// A result's replay sent to the real brivale-hofd on a loopback port, once
// with an SQLite file and once with a throw-away PostgreSQL database: kept
// and verified by the worker, refused with its reason and nothing kept,
// stopped by its limits while the server keeps serving, a full queue, the
// replays pending at a start, forged results kept out of --verified-only,
// the operator's verify ID, and the front's long body for this path alone.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "hofd_process.h"
#include "online/hof_protocol.h"
#include "pg_cluster.h"
#include "support/require.h"
#include "recorded_games.h"
#include "server/store.h"
#include "server/validation.h"

namespace hofd_test {
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using hofd::ReplayState;

// The fixed digits every check code in these tests is built from, so each upload's code matches
// its score.
constexpr std::int64_t kRandomDigits = 1234567890;

template <class Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
  // Polls every 100 ms until `condition` holds or `limit` passes, then checks once more, so a
  // condition that turns true right at the deadline is not missed.
  for (auto until = Clock::now() + limit; Clock::now() < until; std::this_thread::sleep_for(100ms))
    if (condition()) return true;
  return condition();
}

// What a client reads back for a request sent as raw bytes, within `limit`.
std::string Raw_Exchange(int port, const std::string& request, std::chrono::milliseconds limit) {
  // Plain sockets rather than httplib, so a request can announce any Content-Length without
  // sending a body, and the answer shows what the server decides from the headers alone.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
    char buffer[4096];
    // Reads until the peer closes (recv gives 0) or `limit` ends; a poll timeout of 100 ms only
    // re-checks the deadline.
    for (auto until = Clock::now() + limit; Clock::now() < until;) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      answer.append(buffer, std::size_t(n));
    }
  }
  close(fd);
  return answer;
}

class ReplayUpload : public ::testing::TestWithParam<std::string> {
 protected:
  // Runs once for the whole suite; the two static pointers refer into the object
  // Recorded_Whole_Games returns by reference, so they are valid only as long as that object is.
  static void SetUpTestSuite() {
    const WholeGames& games = Recorded_Whole_Games(BRIVALE_BIN_DIR);
    ASSERT_TRUE(games.error.empty()) << games.error;
    completed_ = &games.completed;
    game_over_ = &games.game_over;
  }

  void SetUp() override {
    if (GetParam() == "postgresql") {
      // BRIVALE_SKIP_UNLESS_REQUIRED decides whether a missing cluster skips the case; otherwise
      // each test gets its own new database, so no rows carry over.
      if (!Cluster().Running()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << Cluster().Error();
      db_ = Cluster().New_Database();
    } else {
      db_ = folder_.Path() + "/hof.sqlite";
    }
  }
  void Start(std::vector<std::string> extra = {}) {
    // Rate limits too high ever to interfere, one verify worker so the queue length can be
    // predicted, and a table age of 1 s so listings follow the store quickly.
    std::vector<std::string> args = {"--uploads-per-minute", "100000", "--upload-burst", "100000",
                                     "--verify-workers",     "1",      "--table-max-age", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<HofdProcess>(db_, args);
    // A port of 0 means the child exited before writing its port file; the log shows why.
    ASSERT_GT(server_->Port(), 0) << "the server did not start:\n" << server_->Log();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(20, 0);
  }

  // The upload form of a replay's result, by `player`.
  static hof::Upload Upload_Of(const ReplayFile& replay, std::int64_t player) {
    // Score, mode, level, difficulty and game id come from the replay so the server can match the
    // replay to this result; only name and player vary per test.
    hof::Upload u;
    u.name = "Player " + std::to_string(player);
    u.score = replay.result.score;
    u.code = hof::Check_Code(u.score, kRandomDigits);
    u.player = player;
    u.mode = replay.mode;
    u.level = replay.result.level;
    u.difficulty = replay.difficulty;
    u.game = replay.game_id;
    return u;
  }
  void Upload(const hof::Upload& u) {
    auto r = client_->Post(std::string(hof::kUploadPath), hof::Upload_Body(u), std::string(hof::kFormContentType).c_str());
    ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
  }
  httplib::Result Send_Replay(std::int64_t game, std::int64_t player, const std::vector<std::uint8_t>& bytes) {
    return client_->Post(hof::Replay_Upload_Path(game, player), std::string(bytes.begin(), bytes.end()),
                         std::string(hof::kReplayContentType).c_str());
  }
  std::optional<hofd::StoredResult> Row(std::int64_t player, std::int64_t game) {
    // Opens the store afresh on each call and reads the database directly, as the server left it.
    return hofd::Open_Store(db_)->Find(player, game);
  }
  // The generous default gives the single worker time to re-run a whole recorded game before the
  // state is judged.
  bool Reaches(std::int64_t player, std::int64_t game, ReplayState state, std::chrono::milliseconds limit = 60s) {
    return Within(limit, [&] {
      auto row = Row(player, game);
      return row && row->state == state;
    });
  }
  std::string Metrics() {
    auto r = client_->Get("/metrics");
    return r ? r->body : std::string();
  }
  double Metric(const std::string& series) {
    const std::string text = Metrics();
    // Looks for the series at the start of a line followed by a space, so "\nname 1" yields 1; -1
    // when the series is absent, which no count equals.
    const std::size_t at = text.find("\n" + series + " ");
    return at == std::string::npos ? -1 : std::stod(text.substr(at + series.size() + 2));
  }

  static const std::vector<std::uint8_t>* completed_;  // an Arcade game the auto-player completes
  static const std::vector<std::uint8_t>* game_over_;  // an Adventure game that ends with the last life lost
  TempFolder folder_;
  std::string db_;
  std::unique_ptr<HofdProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};
// Set by SetUpTestSuite before any test of the suite runs.
const std::vector<std::uint8_t>* ReplayUpload::completed_ = nullptr;
const std::vector<std::uint8_t>* ReplayUpload::game_over_ = nullptr;

TEST_P(ReplayUpload, AWholeGameIsVerifiedItsReplayServedAndASecondOneRefused) {
  Start();
  const ReplayFile replay = Decoded(*completed_);
  Upload(Upload_Of(replay, 101));
  // 202 only says the replay was taken; the verdict comes later from the worker, hence the wait in
  // Reaches.
  auto r = Send_Replay(replay.game_id, 101, *completed_);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 202) << r->body;
  ASSERT_TRUE(Reaches(101, replay.game_id, ReplayState::Verified)) << server_->Log();
  const std::int64_t id = Row(101, replay.game_id)->id;

  // Once a replay is kept for a result, a second one is a conflict, answered 409.
  r = Send_Replay(replay.game_id, 101, *completed_);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 409) << r->body;
  auto download = client_->Get("/brivale/replay/" + std::to_string(id));
  ASSERT_TRUE(download && download->status == 200);
  EXPECT_EQ(download->body, std::string(completed_->begin(), completed_->end()));

  // One verification, one timing sample, and an empty queue once the worker has finished.
  EXPECT_EQ(Metric("brivale_hofd_verifications_total{outcome=\"verified\"}"), 1);
  EXPECT_EQ(Metric("brivale_hofd_verify_seconds_count"), 1);
  EXPECT_EQ(Metric("brivale_hofd_verify_queue_length"), 0);

  // The operator's run again comes to the same verdict.
  HofdRun run = Run_Hofd({"verify", std::to_string(id), "--db", db_});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "row " + std::to_string(id) + ": verified\n");
  // An id without a row must end with a non-zero status.
  EXPECT_NE(Run_Hofd({"verify", "999999", "--db", db_}).status, 0) << "no such row";
}

TEST_P(ReplayUpload, EveryRefusalAnswers4xxWithItsReasonAndKeepsNoReplay) {
  Start();
  const ReplayFile replay = Decoded(*completed_);
  // Each variant changes one thing in the decoded replay, so its case fails for that reason alone.
  ReplayFile other_data = replay, partial = replay, bomb = replay;
  // Flipping the lowest bit is enough for the digest to differ from the server's level data.
  other_data.data_digest ^= 1;
  partial.result.finished = false;
  // A level whose inputs inflate far beyond what a level may: a few KiB packed.
  bomb.levels[0].inputs.assign(kReplayInflatedLimit * 4, 0);
  // Half the file: the decoder meets the end early.
  std::vector<std::uint8_t> truncated(completed_->begin(), completed_->begin() + std::ptrdiff_t(completed_->size() / 2));
  std::vector<std::uint8_t> forged(completed_->size());
  // A fixed byte pattern as long as the real file, so only the content is wrong, not the size.
  for (std::size_t i = 0; i < forged.size(); ++i) forged[i] = std::uint8_t(i * 31);

  struct Case {
    const char* what;
    std::int64_t player;
    std::vector<std::uint8_t> bytes;
    int status;
    const char* reason;  // the answer's start
    ReplayState state;   // the result's afterwards
    std::int64_t game = 0, score = 0;  // the uploaded result's when not the replay's
  };
  // Players 201 to 208 each upload their own result first, so every case starts from a row in
  // state None. Two cases leave it None: a body over the limit is refused before it is read, and a
  // partial game is answered 422 without a verdict on the row.
  std::vector<Case> cases = {
      {"forged bytes", 201, forged, 422, "the replay cannot be read: ", ReplayState::Rejected},
      {"truncated", 202, truncated, 422, "the replay cannot be read: ", ReplayState::Rejected},
      {"a decompression bomb", 203, Encode_Replay(bomb), 422, "the replay cannot be read: ", ReplayState::Rejected},
      {"over 1 MiB", 204, std::vector<std::uint8_t>(hof::kMostReplayBody + 1, 7), 413, "", ReplayState::None},
      {"another game id", 205, *completed_, 422, "it belongs to another game id", ReplayState::Rejected,
       replay.game_id + 1},
      {"other level data", 206, Encode_Replay(other_data), 422, "it was made with other level data",
       ReplayState::Rejected},
      {"not the whole game", 207, Encode_Replay(partial), 422, "it does not hold the whole game", ReplayState::None},
      {"another score", 208, *completed_, 422, "its end differs from the uploaded score: ", ReplayState::Rejected, 0,
       replay.result.score - 10},
  };
  // The bomb must stay under the 1 MiB body limit, or it would be refused for its size (413)
  // instead of while inflating.
  ASSERT_LT(Encode_Replay(bomb).size(), std::size_t(1) << 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hof::Upload u = Upload_Of(replay, c.player);
    // Zero in game or score means the replay's own value is uploaded.
    if (c.game) u.game = c.game;
    if (c.score) {
      u.score = c.score;
      // A changed score needs a new check code, or the upload itself would be refused before the
      // replay is tried.
      u.code = hof::Check_Code(u.score, kRandomDigits);
    }
    Upload(u);
    auto r = Send_Replay(u.game, c.player, c.bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body;
    // rfind at position 0 checks that the body starts with the expected reason; the empty reason
    // of the 413 case matches any body.
    EXPECT_EQ(r->body.rfind(c.reason, 0), 0u) << r->body;
    EXPECT_EQ(std::count(r->body.begin(), r->body.end(), '\n'), 1) << "one line: " << r->body;
    auto row = Row(c.player, u.game);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->state, c.state);
    // A rejection keeps exactly the line it answered, without the newline.
    if (c.state == ReplayState::Rejected) EXPECT_EQ(row->reason + "\n", r->body);
    // Whatever the refusal, no replay bytes are kept.
    EXPECT_FALSE(hofd::Open_Store(db_)->Replay(row->id)) << "no replay kept";
  }
  // The query and the result it names.
  struct Query {
    std::string path;
    int status;
  };
  // Queries missing a field, with fields out of order, an extra field, a sign or a non-digit
  // answer 400; a result that does not exist 404; the result already rejected above 409.
  const Query queries[] = {
      {"/brivale/replay", 400},
      {"/brivale/replay?gid=1", 400},
      {"/brivale/replay?player=201&gid=1", 400},
      {"/brivale/replay?gid=1&player=201&x=1", 400},
      {"/brivale/replay?gid=+1&player=201", 400},
      {"/brivale/replay?gid=1&player=20x", 400},
      {"/brivale/replay?gid=99999&player=201", 404},
      {"/brivale/replay?gid=1&player=201", 409},  // already rejected
  };
  for (const Query& q : queries) {
    auto r = client_->Post(q.path, std::string(completed_->begin(), completed_->end()),
                           std::string(hof::kReplayContentType).c_str());
    ASSERT_TRUE(r) << q.path;
    EXPECT_EQ(r->status, q.status) << q.path << ": " << r->body;
  }
  EXPECT_EQ(Metric("brivale_hofd_verify_queue_length"), 0);
  // No verifications_total series exists at all: none of these replays reached the worker.
  EXPECT_EQ(Metrics().find("brivale_hofd_verifications_total{"), std::string::npos) << "nothing was re-run";
}

// A forged result with a correct check code: without a replay, with a
// replay of another result, with a replay whose recorded end was raised to
// the forged score. None is verified, and --verified-only lists none.
TEST_P(ReplayUpload, AForgedResultStaysUnverifiedAndVerifiedOnlyListsOnlyThePlayedGame) {
  // --verified-only makes the table, the page and the JSON list verified results only.
  Start({"--verified-only"});
  const ReplayFile replay = Decoded(*completed_);
  Upload(Upload_Of(replay, 301));
  ASSERT_EQ(Send_Replay(replay.game_id, 301, *completed_)->status, 202);

  // The ceiling of level 36 is the highest score validation lets through for this mode and
  // difficulty, so the forged uploads pass every check but the replay's.
  const std::int64_t forged_score = hofd::Score_Ceiling(replay.mode, replay.difficulty, 36);
  ASSERT_GT(forged_score, replay.result.score);
  auto forged_upload = [&](std::int64_t player) {
    hof::Upload u = Upload_Of(replay, player);
    u.score = forged_score;
    u.level = 36;
    u.code = hof::Check_Code(forged_score, kRandomDigits);
    Upload(u);
  };
  forged_upload(302);  // no replay
  forged_upload(303);
  // The genuine replay's recorded end differs from the forged score, so it is refused at once with
  // 422.
  auto r = Send_Replay(replay.game_id, 303, *completed_);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 422) << r->body;
  forged_upload(304);
  ReplayFile raised = replay;
  raised.result.score = std::int32_t(forged_score);
  raised.result.level = 36;
  r = Send_Replay(replay.game_id, 304, Encode_Replay(raised));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 202) << "it says what the result says: only its re-run tells: " << r->body;

  ASSERT_TRUE(Reaches(301, replay.game_id, ReplayState::Verified)) << server_->Log();
  ASSERT_TRUE(Reaches(304, replay.game_id, ReplayState::Rejected)) << server_->Log();
  EXPECT_EQ(Row(302, replay.game_id)->state, ReplayState::None);
  EXPECT_EQ(Row(303, replay.game_id)->state, ReplayState::Rejected);
  // Player 304's replay header agreed with the forged result; only its re-run showed the
  // difference.
  EXPECT_EQ(Row(304, replay.game_id)->reason.rfind("its re-run differs: ", 0), 0u) << Row(304, replay.game_id)->reason;

  auto listed = [&] {
    auto table = client_->Get(std::string(hof::kTablePath));
    return table ? table->body : std::string();
  };
  // Waits for a rebuilt table holding player 301's verified score before checking that the forged
  // one is absent.
  ASSERT_TRUE(Within(10s, [&] { return listed().find(std::to_string(replay.result.score)) != std::string::npos; }));
  EXPECT_EQ(listed().find(std::to_string(forged_score)), std::string::npos) << listed();
  auto json = client_->Get(std::string(hof::kResultsJsonPath));
  ASSERT_TRUE(json && json->status == 200);
  EXPECT_EQ(json->body.find(std::to_string(forged_score)), std::string::npos);
  const nlohmann::json parsed = nlohmann::json::parse(json->body);
  int verified = 0;
  for (const auto& mode : parsed["modes"])
    for (const auto& row : mode["results"]) {
      // Padding rows have state none; pending or rejected rows must never appear under
      // --verified-only.
      EXPECT_TRUE(row["state"] == "verified" || row["state"] == "none") << row.dump();
      verified += row["state"] == "verified";
    }
  // Only player 301's result is verified.
  EXPECT_EQ(verified, 1);
}

TEST_P(ReplayUpload, AReplayOverItsLimitsIsStoppedAndTheServerKeepsServing) {
  // One CPU second is too little for the padded replay, so the worker stops its re-run.
  Start({"--verify-cpu-seconds", "1"});
  const ReplayFile replay = Decoded(*game_over_);
  Upload(Upload_Of(replay, 401));
  // The replay padded with idle frames is still taken at upload (202); only its re-run runs out of
  // time.
  auto r = Send_Replay(replay.game_id, 401, Encode_Replay(Inflated_With_Idle_Frames(replay)));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 202) << r->body;
  ASSERT_TRUE(Reaches(401, replay.game_id, ReplayState::Rejected)) << server_->Log();
  EXPECT_EQ(Row(401, replay.game_id)->reason, "its re-run was stopped: over its CPU time");
  // The server still answers health checks after a stopped re-run.
  auto health = client_->Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(Metric("brivale_hofd_verifications_total{outcome=\"stopped\"}"), 1);

  // The next replay is verified as ever.
  Upload(Upload_Of(replay, 402));
  // The unpadded replay of the same game verifies as usual.
  ASSERT_EQ(Send_Replay(replay.game_id, 402, *game_over_)->status, 202);
  EXPECT_TRUE(Reaches(402, replay.game_id, ReplayState::Verified)) << server_->Log();
}

TEST_P(ReplayUpload, AFullQueueRefusesWith503AndChangesNothing) {
  // A queue of one and a slow replay keep the single worker busy long enough for the queue to
  // fill.
  Start({"--verify-queue", "1", "--verify-cpu-seconds", "5"});
  const ReplayFile replay = Decoded(*game_over_);
  const std::vector<std::uint8_t> slow = Encode_Replay(Inflated_With_Idle_Frames(replay));
  for (std::int64_t player : {501, 502, 503}) Upload(Upload_Of(replay, player));
  ASSERT_EQ(Send_Replay(replay.game_id, 501, slow)->status, 202);
  // The one worker takes it: the queue is empty again, the worker busy.
  ASSERT_TRUE(Within(10s, [&] { return Metric("brivale_hofd_verify_queue_length") == 0; }));
  ASSERT_EQ(Send_Replay(replay.game_id, 502, slow)->status, 202);
  // Player 502's replay now waits in the queue, which is full.
  EXPECT_EQ(Metric("brivale_hofd_verify_queue_length"), 1);
  auto r = Send_Replay(replay.game_id, 503, *game_over_);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 503) << r->body;
  // The 503 leaves the result untouched: state None and no replay kept.
  EXPECT_EQ(Row(503, replay.game_id)->state, ReplayState::None);
  EXPECT_FALSE(hofd::Open_Store(db_)->Replay(Row(503, replay.game_id)->id));
}

// A stop leaves what was not re-run pending; the next start queues it again.
TEST_P(ReplayUpload, TheReplaysPendingAtAStartAreVerified) {
  const ReplayFile replay = Decoded(*completed_);
  {
    // The store is written directly before the server starts, inside a block so its handle is
    // released before Start.
    auto store = hofd::Open_Store(db_);
    hofd::Result r;
    r.name = "Kept";
    r.score = replay.result.score;
    r.player = 601;
    r.game = replay.game_id;
    r.mode = replay.mode;
    r.level = replay.result.level;
    r.difficulty = replay.difficulty;
    ASSERT_TRUE(store->Put(r));
    // Attach_Replay takes the score the row holds, so a replay never lands on a row raised in
    // between.
    ASSERT_TRUE(store->Attach_Replay(store->Find(601, replay.game_id)->id, r.score, *completed_));
  }
  Start();
  // No request sent this replay, so only the start-up scan of pending rows can have queued it.
  EXPECT_TRUE(Reaches(601, replay.game_id, ReplayState::Verified)) << server_->Log();
}

// Only POST /brivale/replay may carry more than 16 KiB, up to 1 MiB; a
// longer one is refused from its Content-Length before its body is sent.
TEST_P(ReplayUpload, OnlyTheReplayPathTakesALongBody) {
  Start();
  // Headers only: Content-Length is given but no body follows, so a 413 must come from the headers
  // alone.
  const std::string head = " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-brivale-replay\r\nContent-Length: ";
  std::string answer = Raw_Exchange(
      server_->Port(), "POST /brivale/replay?gid=1&player=1" + head + std::to_string(hof::kMostReplayBody + 1) + "\r\n\r\n", 5s);
  EXPECT_EQ(answer.rfind("HTTP/1.1 413 ", 0), 0u) << answer;
  // 20000 bytes exceed the 16 KiB limit of every other path, including a near-miss of the replay
  // path and the download path.
  for (const char* path : {"/brivale/reghof.asp", "/brivale/replayx?gid=1&player=1", "/brivale/replay/1"}) {
    answer = Raw_Exchange(server_->Port(), std::string("POST ") + path + head + "20000\r\n\r\n", 5s);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413 ", 0), 0u) << path << ": " << answer;
  }
  // 1 MiB exactly is taken and read: no result of that game.
  auto r = Send_Replay(1, 1, std::vector<std::uint8_t>(hof::kMostReplayBody, 7));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404) << r->body;
}

// Each test runs once per store; the parameter string names the instance.
INSTANTIATE_TEST_SUITE_P(Stores, ReplayUpload, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace hofd_test
