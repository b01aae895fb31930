// The command line of brivale-replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ReplayCommand { Help, Verify, Info, Upload };

struct ReplayToolOptions {
  ReplayCommand command = ReplayCommand::Help;
  std::string file;
  std::string data;  // the folder of levels.dat, pieces1.dat, pieces2.dat; empty: the program's folder
  // upload: the name the result goes under (as typed, UTF-8), and the player
  // id when given (otherwise the game's current player's).
  std::string name;
  std::optional<std::int64_t> player;
};

// Reads `verify|info FILE [--data DIR]`, `upload FILE --name NAME
// [--player ID]` or `--help`; on a bad argument
// returns nothing and says why in `error` (one line, without the program's
// name).
std::optional<ReplayToolOptions> Read_Replay_Options(const std::vector<std::string>& args, std::string& error);

// What --help prints.
const char* Replay_Usage();

// The exit statuses.
constexpr int kReplaySame = 0;      // verify: every recorded end was reached again
constexpr int kReplayDiffers = 1;   // verify: the re-run differs from the recording
constexpr int kReplayRefused = 2;   // a bad command line, a file that is no readable replay, other level data
constexpr int kReplayNotSent = 1;   // upload: the result or its replay was not taken
