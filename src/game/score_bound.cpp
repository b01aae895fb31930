#include "game/score_bound.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "game/generator_tables.h"
#include "game/items.h"
#include "game/level_setup.h"
#include "game/rank_bonuses.h"
#include "game/shapes.h"
#include "game/wells.h"

// How the bound is made. Points come from these sources only; penalties
// (poison, Cursed Amulets, the Cauldron) only take points away and count 0.
//
// - Ranks: knights are only ever raised to a rank already on the map, so no
//   knight of a level ranks above the best rank it starts with.
// - A crystal pays 5 points for every knight bridge it is part of, and the
//   multi-knight bonus (5, 10 or 20 by difficulty) for every such bridge when
//   several knights move; we count that bonus once more for a crystal that
//   also collects it while lying on a collapse. Its pop-up is paid again when
//   a Baron (twice) or a Lord (four times) releases it: the best rank's
//   factor.
// - The crystals a level can hold: every piece of wells 1..3 at the biggest
//   piece the level's shape classes can deal, every single crystal of well 4,
//   and the crystals under the level's own items, wells at their full stock
//   scaled by mode and difficulty. A crystal that is part of a bridge goes.
// - A crystal can only ever be part of the bridge lines through its cell (at
//   most one a direction: castles and holes never change). Locked stones are
//   never removed and pay again on every crossing: a bridge on a line of n
//   cells of which u are not locked pays n crystals for the u it takes. So
//   one crystal stands for at most the sum of n / u over the lines through
//   its cell; we take the largest such sum on the map. A line of locked
//   stones alone between two castles (u = 0) would pay for ever: such a level
//   has no bound.
// - Knights: every knight reaches a white castle at the best rank (the rank
//   bonus is paid once, when its last bridge is found), and we allow every
//   knight to split once, so twice the knights at the start. In a chain of
//   moves a knight leaving a brown castle it has just reached earns the
//   chain bonus; we let every knight do so at every brown castle of the map.
// - Items: every treasure the level places is of the best class its grade
//   allows, one shield (at most one a level) when the special grade allows
//   shields, and the level's own items at their points; all paid again by
//   the best rank's release.
// - The Arcade Game adds the time bonus when a level is won; the clock only
//   runs down, so the level's full clock bounds it.
namespace {
constexpr std::int64_t kPointsPerCrystal = 5;
// What a releasing knight multiplies its pop-up by: Knight, Baron, Lord.
constexpr std::int64_t kReleaseFactor[3] = {1, 2, 4};
constexpr int kShieldGrade = 3;  // special grades from 3 on may place a shield
constexpr std::int32_t kShieldPoints = 2000;
constexpr int kKnightFactor = 2;  // every knight may split once

// The classes Choose_Class can deal on a level: the level's classes, every
// adjustment of the difficulty applied or not, and the small classes of a
// nearly full map, brought back into the table.
std::set<int> Dealt_Classes(int shape_classes, int difficulty) {
  std::set<int> classes;
  for (int v = 0; v < std::max(shape_classes, 1); ++v) classes.insert(v);
  for (const generator::ClassAdjustment& a : generator::Class_Adjustments(difficulty)) {
    if (!classes.count(a.from)) continue;
    int most_step = int(a.spread + a.least);
    int least_step = int(a.least);
    switch (a.kind) {
      case generator::ClassAdjustment::kSet: classes.insert(a.to); break;
      case generator::ClassAdjustment::kPlus:
        for (int s = least_step; s <= most_step; ++s) classes.insert(a.from + s);
        break;
      case generator::ClassAdjustment::kMinus:
        for (int s = least_step; s <= most_step; ++s) classes.insert(a.from - s);
        break;
    }
  }
  classes.insert(0);
  classes.insert(1);
  std::set<int> clamped;
  for (int q : classes) clamped.insert(std::clamp(q, 0, kClassCount - 1));
  return clamped;
}

int Biggest_Piece(int shape_classes, int difficulty) {
  int most = 1;
  for (int q : Dealt_Classes(shape_classes, difficulty)) {
    int start = ShapeClassStart[std::size_t(q)];
    for (int r = 0; r < Rotations_Of(start); ++r)
      most = std::max(most, int(BoardShapes[std::size_t(start + r)].CrystalCount));
  }
  return std::clamp(most, 1, kMaxCrystals);
}

// The most bridge crystals one crystal can stand for: a crystal at cell k
// can only ever be part of the bridge lines through k, straight runs of two
// or more cells that can hold crystals between two castles (not two white
// ones); castles and holes never change, so there is at most one such line a
// direction. A bridge on a line of n cells of which u are not locked stones
// pays n crystals for the u it takes: each of those stands for n / u. The
// answer is the largest sum of n / u over the lines through one cell. False
// when a line has no cell but locked stones: it would pay for ever.
bool Crystal_Weight(const LevelRecord& record, double& weight, std::string& problem) {
  std::array<double, kCellCount + 1> by_cell{};
  for (int a = 1; a <= kCellCount; ++a) {
    if (!Is_Castle(record.ContentLayer[std::size_t(a)])) continue;
    for (Direction d : {Direction::Down, Direction::DownRight, Direction::UpRight}) {
      std::vector<int> cells;
      int locked = 0, k = a, end = 0;
      for (;;) {
        k = Neighbour(k, d);
        if (k == 0) break;
        std::int32_t c = record.ContentLayer[std::size_t(k)];
        if (Is_Castle(c)) {
          end = k;
          break;
        }
        if (!Is_Crystal(c) && !Is_Free_Hex(c)) break;  // a hole
        cells.push_back(k);
        if (Is_Crystal(c)) ++locked;  // a stone of the level: its cell's base is a colour
      }
      int n = int(cells.size());
      if (!end || n < 2) continue;
      if (record.ContentLayer[std::size_t(a)] == kWhiteCastle && record.ContentLayer[std::size_t(end)] == kWhiteCastle)
        continue;
      if (locked == n) {
        problem = "cells " + std::to_string(a) + " and " + std::to_string(end) +
                  " are joined by locked stones alone: that bridge would pay for ever";
        return false;
      }
      for (int cell : cells)
        if (!Is_Crystal(record.ContentLayer[std::size_t(cell)])) by_cell[std::size_t(cell)] += double(n) / double(n - locked);
    }
  }
  weight = *std::max_element(by_cell.begin(), by_cell.end());
  return true;
}

std::int64_t Best_Treasure(int grade) {
  std::int64_t best = 0;
  for (int kind = 1; kind <= kTreasureKinds; ++kind)
    if (ItemClass[std::size_t(kind)] <= grade) best = std::max<std::int64_t>(best, ItemPoints[std::size_t(kind)]);
  return best;
}
}  // namespace

bool Level_Points_Bound(const LevelRecord& record, int level, int game_mode, int difficulty,
                        LevelPointsBound& bound, std::string& problem) {
  bound = {};
  if (!Crystal_Weight(record, bound.crystal_weight, problem)) return false;

  double f = Well_Stock_Factor(level, game_mode, difficulty);
  std::int64_t pieces = 0;
  for (int w = 1; w < kSingleCrystalWell; ++w) pieces += std::max(0, int(std::floor(record.WellPieces[std::size_t(w)] * f)));
  std::int64_t singles = std::max(0, int(std::floor(record.WellPieces[kSingleCrystalWell] * f)));
  bound.biggest_piece = Biggest_Piece(record.ShapeClasses, difficulty);

  std::int64_t level_items = 0, item_crystals = 0;
  for (int k = 1; k <= kCellCount; ++k) {
    std::int32_t item = record.ItemLayer[std::size_t(k)];
    std::int32_t c = record.ContentLayer[std::size_t(k)];
    if (Is_Item_Kind(item)) {
      ++item_crystals;
      level_items += std::max(0, ItemPoints[std::size_t(item)]);
    }
    if (Is_Knight_Group(c)) {
      bound.knights_at_start += std::max(0, record.KnightLayer[std::size_t(k)]);
      bound.top_rank = std::max(bound.top_rank, int(c - kKnightCastle));
    }
    if (c == kBrownCastle || Is_Knight_Group(c)) ++bound.brown_castles;
  }
  bound.crystal_count = pieces * bound.biggest_piece + singles + item_crystals;

  std::int64_t b = Multi_Knight_Bonus(difficulty);
  std::int64_t release = kReleaseFactor[bound.top_rank];
  double per_crystal = double((kPointsPerCrystal + 2 * b) * release) * bound.crystal_weight;
  bound.crystals = std::int64_t(std::ceil(double(bound.crystal_count) * per_crystal));

  std::int64_t knights = std::int64_t(kKnightFactor) * bound.knights_at_start;
  bound.knights = knights * (Rank_Bonus(bound.top_rank, difficulty) +
                             std::int64_t(bound.brown_castles) * Chain_Bonus(bound.top_rank, difficulty));

  std::int64_t treasures = std::max(0, Scaled_Treasures(record.Treasures, difficulty));
  std::int64_t shield = record.SpecialItems > 0 && record.SpecialGrade >= kShieldGrade ? kShieldPoints : 0;
  bound.items = release * (treasures * Best_Treasure(record.TreasureGrade) + shield + level_items);

  if (game_mode == kArcade)
    bound.clock = Time_Bonus(Scaled_Time_Minutes(record.TimeMinutes, difficulty), record.TimeSeconds);
  return true;
}
