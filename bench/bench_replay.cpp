// The cost of verifying a replay: the auto-player plays whole games (from
// level 1 with three lives, as a player does), recorded in memory; each game's
// replay is then encoded, decoded and re-run through the frame code, first
// without drawing (as a server verifies an upload), then with every picture
// drawn (as the game shows it). Prints frames per second, microseconds per
// frame and seconds per game (mean and worst), and the replay sizes against
// the goal of 64 KB for ten minutes of play. It prints; it never fails on time.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bot_game.h"
#include "core/program_folder.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "replay/headless_host.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "replay/replay_runner.h"
#include "replay/tap_stream.h"

namespace {
constexpr double kTenMinutesOfFrames = 10 * 60 * 40;
constexpr double kSizeGoalBytes = 64 * 1024;

double Cpu_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct RecordedGame {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::uint64_t frames = 0;
  std::size_t levels = 0;
};

struct Timing {
  double total_seconds = 0, worst_game = 0;
  std::uint64_t frames = 0;
  int games = 0, failed = 0;
};

const char* const kModes[] = {"Adventure", "Arcade"};
const char* const kDifficulties[] = {"Easy", "Normal", "Hard"};

RecordedGame Record(int mode, int difficulty, std::uint64_t seed) {
  const ReplayFile* replay = Record_Bot_Whole_Game(mode, difficulty, seed);
  RecordedGame game;
  game.name = std::string(kModes[mode]) + " " + kDifficulties[difficulty] + " seed " + std::to_string(seed);
  if (!replay) return game;
  game.bytes = Encode_Replay(*replay);
  game.levels = replay->levels.size();
  for (const ReplayLevel& level : replay->levels) game.frames += level.end.frames;
  return game;
}

// One re-run of every game; the CPU time of each, decoding included.
Timing Verify_All(const std::vector<RecordedGame>& games, bool drawing) {
  Timing t;
  for (const RecordedGame& game : games) {
    double start = Cpu_Seconds();
    std::string error;
    std::optional<ReplayFile> replay = Decode_Replay(game.bytes, error);
    bool ok = false;
    std::uint64_t frames = 0;
    if (replay) {
      HeadlessReplayHost host(drawing);
      ReplayRunner runner(*replay, host.Hooks());
      runner.after_frame = [&] {
        host.Frame_Passed();
        ++frames;
      };
      ok = runner.Run_All() && runner.Check_Result();
      if (!ok) std::fprintf(stderr, "%s: %s\n", game.name.c_str(), runner.Difference().c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", game.name.c_str(), error.c_str());
    }
    double spent = Cpu_Seconds() - start;
    t.total_seconds += spent;
    t.worst_game = std::max(t.worst_game, spent);
    t.frames += frames;
    ++t.games;
    if (!ok) ++t.failed;
  }
  return t;
}

// The auto-player moves the pointer only when it acts. A player's hand moves
// it much of the time; two models of a hand show what that costs: a pointer
// that glides (its speed changes by up to 2 pixels a frame, within 16) and a
// shaking one (up to 12 pixels either way, each frame anew), both still in 1
// frame of 4. The inputs are otherwise the auto-player's.
enum class Hand { Gliding, Shaking };
ReplayFile With_Moving_Pointer(ReplayFile replay, Hand hand) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> shake(-12, 12), push(-2, 2), still(0, 3);
  for (ReplayLevel& level : replay.levels) {
    std::vector<std::uint8_t> inputs;
    FrameValues last;
    TapWriter writer(inputs, last);
    TapReader reader(level.inputs);
    int x = 400, y = 300, dx = 0, dy = 0;
    for (TapRecord record; reader.Next(record);) {
      if (record.point == TapPoint::FrameStart && still(random) != 0) {
        if (hand == Hand::Shaking) {
          dx = shake(random), dy = shake(random);
        } else {
          dx = std::clamp(dx + push(random), -16, 16), dy = std::clamp(dy + push(random), -16, 16);
        }
        x = std::clamp(x + dx, 0, 799);
        y = std::clamp(y + dy, 0, 599);
        record.frame.mouse_x = x, record.frame.mouse_y = y;
      }
      writer.Write(record);
    }
    level.inputs = std::move(inputs);
  }
  return replay;
}

void Print(const char* what, const Timing& t) {
  std::printf("%s: %.0f frames/s, %.1f us a frame; a whole game %.3f s mean, %.3f s worst (goal <= 2 s)%s\n", what,
              double(t.frames) / t.total_seconds, t.total_seconds / double(t.frames) * 1e6,
              t.total_seconds / t.games, t.worst_game, t.failed ? " -- SOME DID NOT VERIFY" : "");
}
}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
  std::string folder = BRIVALE_BIN_DIR;
  ProgramFolder = folder;
  std::string error;
  if (!Load_Bot_Game_Data(folder, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  // The auto-player's whole games: both modes, two difficulties, three seeds.
  std::vector<RecordedGame> games;
  double record_start = Cpu_Seconds();
  for (int mode = 0; mode <= 1; ++mode)
    for (int difficulty : {1, 2})
      for (std::uint64_t seed : {11u, 12u, 13u}) games.push_back(Record(mode, difficulty, seed));
  Stop_Recording();
  double record_seconds = Cpu_Seconds() - record_start;

  std::uint64_t frames = 0, bytes = 0;
  std::size_t levels = 0;
  double worst_ten_minutes = 0;
  for (const RecordedGame& g : games) {
    frames += g.frames;
    bytes += g.bytes.size();
    levels += g.levels;
    double per_ten = double(g.bytes.size()) / double(g.frames) * kTenMinutesOfFrames;
    worst_ten_minutes = std::max(worst_ten_minutes, per_ten);
    std::printf("  %-24s %2zu levels, %6llu frames (%5.1f min of play), %6zu bytes\n", g.name.c_str(), g.levels,
                static_cast<unsigned long long>(g.frames), double(g.frames) / 2400.0, g.bytes.size());
  }
  std::printf("recorded %zu games, %zu levels, %llu frames in %.1f s of CPU (the auto-player thinking included)\n",
              games.size(), levels, static_cast<unsigned long long>(frames), record_seconds);
  double per_ten = double(bytes) / double(frames) * kTenMinutesOfFrames;
  std::printf("replay size: %.0f bytes a level; %.0f bytes per 10 minutes of play (worst game %.0f); goal <= %.0f\n",
              double(bytes) / double(levels), per_ten, worst_ten_minutes, kSizeGoalBytes);
  for (Hand hand : {Hand::Gliding, Hand::Shaking}) {
    std::uint64_t moving_bytes = 0;
    for (const RecordedGame& g : games) {
      std::string error;
      if (std::optional<ReplayFile> replay = Decode_Replay(g.bytes, error))
        moving_bytes += Encode_Replay(With_Moving_Pointer(*replay, hand)).size();
    }
    std::printf("the same with a %s pointer moving in 3 frames of 4: %.0f bytes a level, %.0f bytes per 10 minutes\n",
                hand == Hand::Gliding ? "gliding" : "shaking", double(moving_bytes) / double(levels),
                double(moving_bytes) / double(frames) * kTenMinutesOfFrames);
  }

  Print("verified without drawing", Verify_All(games, false));
  Print("re-run drawing, no pictures loaded", Verify_All(games, true));

  Load_Resources(nullptr);
  Load_Fonts(folder + "/images", nullptr);
  if (Resources.CellsBig.Empty()) {
    std::fprintf(stderr, "the pictures are missing from %s/images\n", folder.c_str());
    return 1;
  }
  Print("re-run drawing every picture", Verify_All(games, true));
  return 0;
}
