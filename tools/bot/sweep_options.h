// The command line of brivale-bot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sweep.h"

struct SweepOptions {
  SweepPlan plan;         // levels 1..36, every difficulty and mode, 20 seeds by default
  std::string data;       // the folder of levels.dat; empty: the executable's folder
  std::string csv;        // files to write; empty: not written
  std::string plot;
  std::string markdown;
  std::string record;     // the folder the games' replays go to; empty: none written
  bool whole_games = false;  // --game: whole games from level 1, plan.levels is {1}
  bool quiet = false;     // no progress on stderr
  bool help = false;
};

// Reads the arguments after the program name; `cores` is the default number
// of workers. On a bad argument returns nothing and says why in `error`, one
// line.
std::optional<SweepOptions> Read_Sweep_Options(const std::vector<std::string>& args, int cores,
                                               std::string& error);

// The text of --help.
const char* Sweep_Usage();
