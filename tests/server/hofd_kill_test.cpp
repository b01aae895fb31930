// The server killed with SIGKILL at random moments while uploads stream in,
// and started again each time on the same database: the database opens, and
// every upload that was answered "Succeded" is stored.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "hofd_process.h"
#include "online/hof_protocol.h"

namespace {
using namespace std::chrono_literals;
constexpr int kRounds = 12;
constexpr auto kMostRound = 400ms;

hof::Upload Upload_Of_Game(std::int64_t game) {
  hof::Upload u;
  u.name = "Crash Tester";
  u.score = 1000 + game % 1000;  // under the ceiling of every level, level 1 included
  u.code = hof::Check_Code(u.score, hof::kRandomDigitsLow + game);
  u.player = 4242;
  u.mode = int(game % 2);
  u.level = 1 + int(game % 36);
  u.difficulty = int(game % 3);
  u.game = game;
  return u;
}

// The game ids `brivale-hofd list` shows.
std::set<std::int64_t> Stored_Games(const std::string& db) {
  hofd_test::HofdRun run = hofd_test::Run_Hofd({"list", "--db", db});
  EXPECT_EQ(run.status, 0) << run.out;
  std::set<std::int64_t> games;
  std::istringstream lines(run.out);
  std::string line;
  // The first line of the list output is skipped; each later line is read as id, player and game,
  // and lines that do not parse are ignored.
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::int64_t id = 0, player = 0, game = 0;
    if (fields >> id >> player >> game) games.insert(game);
  }
  return games;
}

TEST(HofdKill, EveryAcceptedUploadSurvivesAKill) {
  hofd_test::TempFolder folder;
  const std::string db = folder.Path() + "/hof.sqlite";
  // The rate limits are raised to a million so the server never refuses an upload for pace, and
  // any upload left unstored must come from the kill.
  const std::vector<std::string> no_limit = {"--uploads-per-minute", "1000000", "--upload-burst", "1000000"};
  // A fixed seed makes the kill moments the same on every run, so a failure can be repeated.
  std::mt19937 random(20261214);
  std::set<std::int64_t> accepted;
  std::int64_t next_game = 1;
  int killed_mid_stream = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Each round starts the server on the same file the previous round killed, so a failed start
    // here means the kill left the database unopenable.
    hofd_test::HofdProcess server(db, no_limit);
    ASSERT_TRUE(server.Running()) << "round " << round << ": the server did not start on the killed database\n"
                                  << server.Log();
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread stream([&, port = server.Port()] {
      httplib::Client client("127.0.0.1", port);
      client.set_connection_timeout(2, 0);
      client.set_read_timeout(2, 0);
      while (!stop) {
        // Only the stream thread touches next_game and accepted, and each round joins it before
        // the next begins, so game ids never repeat across rounds.
        std::int64_t game = next_game++;
        auto answer = client.Post(std::string(hof::kUploadPath), hof::Upload_Body(Upload_Of_Game(game)),
                                  std::string(hof::kFormContentType).c_str());
        ++sent;
        // An upload counts only if the answer was 200 and carried hof::kAccepted; a post cut short
        // by the kill gives no answer and is not counted.
        if (answer && answer->status == 200 && answer->body.find(hof::kAccepted) != std::string::npos)
          accepted.insert(game);
      }
    });
    // Sleeps between 20 and 419 ms; for example, a draw of 137 gives 157 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % kMostRound.count()));
    // A round counts as mid-stream when at least one post had been sent before the kill.
    killed_mid_stream += sent > 0;
    server.Kill();
    // Stop is set after the kill, so the stream keeps posting right up to the kill moment.
    stop = true;
    stream.join();
  }
  ASSERT_GT(accepted.size(), 50u) << "too few uploads to say anything";
  // With 12 rounds, at least 6 kills must land after uploads started.
  EXPECT_GE(killed_mid_stream, kRounds / 2) << "the kills came before the uploads";
  std::set<std::int64_t> stored = Stored_Games(db);
  std::vector<std::int64_t> lost;
  for (std::int64_t game : accepted)
    if (!stored.count(game)) lost.push_back(game);
  EXPECT_TRUE(lost.empty()) << lost.size() << " of " << accepted.size() << " accepted uploads lost, the first: game "
                            << lost.front();
  std::printf("%zu uploads accepted over %d kills (%d in mid-stream), %zu rows stored, %zu lost\n", accepted.size(),
              kRounds, killed_mid_stream, stored.size(), lost.size());
  // And the database still serves.
  hofd_test::HofdProcess last(db, no_limit);
  ASSERT_TRUE(last.Running());
  httplib::Client client("127.0.0.1", last.Port());
  auto table = client.Get(std::string(hof::kTablePath));
  ASSERT_TRUE(table);
  hof::Table read;
  // Expects the read to fill every mode's results.
  EXPECT_EQ(hof::Read_Table(table->body, read), hof::kModes * hof::kResultsPerMode);
}
}  // namespace
