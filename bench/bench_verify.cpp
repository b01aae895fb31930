// The server's verification throughput: the auto-player's whole games (from
// level 1 with three lives, as a player plays) recorded in memory, then each
// replay re-run by the real worker, brivale-hofd-verify, in the sandbox with
// its limits and seccomp filter, one at a time: the figure is per core.
// Counted are the games that reach level 36 (a full 36-level game); the
// others are timed too and shown apart. The worker's start, its loading of
// the level data and its decoding are part of each re-run's time. Prints;
// never fails on time. Goal: at least 0.5 full games a second per core.
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bot_game.h"
#include "core/program_folder.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "server/replay_check.h"

namespace {
constexpr double kGoal = 0.5;

struct Recorded {
  std::string name;
  std::vector<std::uint8_t> bytes;
  hofd::ExpectedResult expected;
  bool full = false;  // reached level 36
  std::uint64_t frames = 0;
};

Recorded Record(int mode, int difficulty, std::uint64_t seed) {
  const ReplayFile* replay = Record_Bot_Whole_Game(mode, difficulty, seed);
  Recorded game;
  game.name = std::string(mode ? "Arcade" : "Adventure") + (difficulty == 2 ? " Hard" : " Normal") + " seed " +
              std::to_string(seed);
  if (!replay) return game;
  game.bytes = Encode_Replay(*replay);
  game.expected = {replay->game_id, replay->result.score, replay->result.level, replay->mode, replay->difficulty};
  game.full = replay->result.level == 36;
  for (const ReplayLevel& level : replay->levels) game.frames += level.end.frames;
  return game;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string folder = BRIVALE_BIN_DIR;
  ProgramFolder = folder;
  std::string error;
  if (!Load_Bot_Game_Data(folder, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<Recorded> games;
  for (int mode = 0; mode <= 1; ++mode)
    for (int difficulty : {1, 2})
      for (std::uint64_t seed : {11u, 12u, 13u}) games.push_back(Record(mode, difficulty, seed));
  Stop_Recording();

  const hofd::WorkerSetup setup{VERIFY_WORKER, folder, 60, 512};
  double full_seconds = 0, other_seconds = 0, worst = 0;
  int full = 0, other = 0, failed = 0;
  for (const Recorded& g : games) {
    const double start = Now();
    const hofd::Verdict v = hofd::Check_Replay(setup, g.expected, g.bytes);
    const double spent = Now() - start;
    const bool verified = v.outcome == hofd::Verdict::Outcome::Verified;
    std::printf("  %-22s %s, level %2d, %6llu frames: %s in %.3f s%s%s\n", g.name.c_str(),
                g.full ? "full game " : "game over", g.expected.level, static_cast<unsigned long long>(g.frames),
                verified ? "verified" : hofd::Outcome_Text(v.outcome), spent, v.reason.empty() ? "" : ": ",
                v.reason.c_str());
    failed += !verified;
    (g.full ? full_seconds : other_seconds) += spent;
    (g.full ? full : other) += 1;
    if (g.full) worst = std::max(worst, spent);
  }
  if (full == 0) {
    std::printf("no recorded game reached level 36\n");
    return 1;
  }
  std::printf("verified through the sandboxed worker, one at a time: %d full 36-level games in %.2f s, worst %.3f s\n",
              full, full_seconds, worst);
  if (other) std::printf("  (and %d games that ended earlier in %.2f s)\n", other, other_seconds);
  std::printf("throughput: %.2f full games a second per core (goal >= %.1f)%s\n", full / full_seconds, kGoal,
              failed ? " -- SOME DID NOT VERIFY" : "");
  return 0;
}
