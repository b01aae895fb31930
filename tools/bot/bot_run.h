// What brivale-bot does from its command line to its exit status, with the
// games handed in (the real ones in bot_main.cpp, fakes in tests).
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sweep.h"

struct BotGames {
  // Reads the level and piece files of a folder; false with a message when it cannot.
  std::function<bool(const std::string& folder, std::string& error)> load;
  PlayFunction play;
  // A whole game from the setup's level with three lives, summed up (--game).
  PlayFunction play_game;
  // The file bytes of the replay of the game just played with `record` set
  // (--record); empty when there is none.
  std::function<std::vector<std::uint8_t>()> replay_bytes;
};

// Reads the options, loads the data, runs the sweep, writes the files asked
// for and the summary on `out`. 0 when the sweep ran (even with games lost),
// 1 when a file could not be written, 2 for a bad command line or missing data.
// With --record each game's replay is written by the worker that played it.
int Run_Bot(const std::vector<std::string>& args, const BotGames& games, std::ostream& out, std::ostream& err,
            bool err_is_terminal);
