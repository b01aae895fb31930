// The sweep for people: the table of docs/levels.md and the short summary
// brivale-bot prints when it is done.
#pragma once

#include <string>

#include "sweep.h"

// A Markdown page: per level one row with the win rate of each difficulty and
// mode, then per difficulty and mode the lowest win rate and its level(s),
// the seeds and the wall time. `picture`, when not empty, is shown first (a
// path relative to the page).
std::string Sweep_Markdown(const SweepResult& result, const std::string& picture = "");

// Per difficulty and mode: games, wins, win rate, mean pieces laid and the
// hardest level; then the games lost and the wall time.
std::string Sweep_Summary(const SweepResult& result);

// Whole games (brivale-bot --game), per difficulty and mode: games, games
// won through level 36, the mean level they ended on and the mean score;
// then the games lost and the wall time.
std::string Games_Summary(const SweepResult& result);

// "85 %"; "-" without games.
std::string Percent_Text(const SweepGroup& group);
