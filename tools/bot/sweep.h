// The sweep: every combination of level, difficulty, mode and seed played
// once, the games shared out over worker processes (the game code keeps its
// state in globals, so each worker plays its games in a process of its own),
// the results gathered per level, difficulty and mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bot_game.h"
#include "common/command_words.h"  // Mode_Word, Difficulty_Word: the words of the command line and tables

// What is swept.
struct SweepPlan {
  std::vector<int> levels;        // 1..36
  std::vector<int> difficulties;  // 0 Easy, 1 Normal, 2 Hard
  std::vector<int> modes;         // 0 Adventure Game, 1 Arcade Game
  int seeds = 20;                 // games per level, difficulty and mode
  std::uint64_t first_seed = 1;   // seeds first_seed .. first_seed + seeds - 1
  int jobs = 1;                   // worker processes
};

// The games of one level, difficulty and mode. The means are over the games
// played (won or not); `lost` counts games a failed worker never reported.
struct SweepGroup {
  int level = 1;
  int difficulty = 1;
  int mode = 0;
  int games = 0;
  int won = 0;
  int lost = 0;
  double pieces_laid = 0;
  double cauldron_drops = 0;
  double seconds = 0;
  double score = 0;
  double last_level = 0;     // whole games: the level they ended on
  double levels_played = 0;  // whole games: levels played, retries included
  double Win_Rate() const { return games ? double(won) / games : 0.0; }
};

struct SweepResult {
  std::vector<SweepGroup> groups;  // level, then difficulty, then mode, in the plan's order
  int seeds = 0;
  std::uint64_t first_seed = 1;
  int games_total = 0;   // games in the plan
  int games_played = 0;  // results received
  std::vector<std::string> worker_failures;  // one line per worker that did not finish
  int replays_lost = 0;  // games whose replay could not be written (--record)
  double wall_seconds = 0;
};

// The group of a level, difficulty and mode, or null when it was not swept.
const SweepGroup* Find_Group(const SweepResult& result, int level, int difficulty, int mode);
// The levels, difficulties and modes the result holds, each in rising order.
std::vector<int> Swept_Levels(const SweepResult& result);
std::vector<int> Swept_Difficulties(const SweepResult& result);
std::vector<int> Swept_Modes(const SweepResult& result);

using PlayFunction = std::function<BotGameResult(const BotGameSetup&)>;
// Told after each result and now and then while waiting (games done, games
// in the plan, seconds since the sweep started).
using SweepProgress = std::function<void(int done, int total, double elapsed)>;

// The games of the plan, level-major: level, difficulty, mode, seed.
std::vector<BotGameSetup> Sweep_Games(const SweepPlan& plan);

// Plays the plan with `play` in min(jobs, games) worker processes and gathers
// the results. Returns once every worker has ended.
SweepResult Run_Sweep(const SweepPlan& plan, const PlayFunction& play, const SweepProgress& progress = {});

// The names the game shows: "Easy", "Adventure"...
const char* Difficulty_Name(int difficulty);
const char* Mode_Name(int mode);
