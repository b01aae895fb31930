// The most points one level can give in one mode and difficulty: an upper
// bound worked out from the level record and the rules, not a guess at a good
// score. The Hall of Fame server refuses a result above the sum of these
// bounds over the levels played (its table is made from this at build time).
#pragma once

#include <cstdint>
#include <string>

#include "game/levels.h"

// The terms of one level's bound, each already at its best case.
struct LevelPointsBound {
  std::int64_t crystals = 0;  // bridge points of every crystal the level can hold
  std::int64_t knights = 0;   // rank bonuses and chain bonuses
  std::int64_t items = 0;     // treasures, shields and the level's own items
  std::int64_t clock = 0;     // the Arcade Game's time bonus at a full clock
  // What the terms were worked out from, for reports.
  std::int64_t crystal_count = 0;  // crystals the wells and the level's items bring
  int biggest_piece = 0;           // most crystals in one piece of wells 1..3
  int knights_at_start = 0;
  int brown_castles = 0;
  int top_rank = 0;                // 0 Knight, 1 Baron, 2 Lord: the best rank at the start
  double crystal_weight = 0;       // most bridge crystals one crystal can stand for
  std::int64_t Total() const { return crystals + knights + items + clock; }
};

// The bound of level `level` (1..36) of `levels` in `game_mode` (0 Adventure,
// 1 Arcade) and `difficulty` (0..2). Needs BoardShapes (pieces1.dat) loaded.
// False, with the reason in `problem`, when the level has no finite bound: a
// line of locked stones alone between two castles would pay for ever.
bool Level_Points_Bound(const LevelRecord& record, int level, int game_mode, int difficulty,
                        LevelPointsBound& bound, std::string& problem);
