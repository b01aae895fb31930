// The board as the bot reasons about it: what lies on every cell, the
// knights on the castles and the items on the crystals; laying crystals on it
// and following the bridges they complete, the way the game's rules do; and
// how far the knights still are from safety.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/board.h"
#include "plan_map.h"

struct PlanState {
  std::array<std::int32_t, kCellCount + 1> content{};  // content codes; crystals being removed count as gone
  std::array<std::int32_t, kCellCount + 1> base{};     // what a removed crystal leaves behind
  std::array<std::int32_t, kCellCount + 1> knights{};
  std::array<std::int32_t, kCellCount + 1> item{};
  std::array<bool, kCellCount + 1> busy{};             // nothing may be laid here yet

  static PlanState From_Board(const BoardTable& board);
};

// What the level offers the bot to build with.
struct PlanColours {
  std::uint32_t colours = 0xFE;  // bit c: crystal colour c (2..7) comes in pieces
  bool multi = false;            // multi-coloured crystals come too
};

// A crystal to lay: the cell and its colour.
using LaidCrystal = std::pair<int, int>;

// What laying crystals led to.
struct LayOutcome {
  int knights_moved = 0;
  int knights_saved = 0;
  int collapses = 0;
  int item_points = 0;  // items the moving knights took (poisons and amulets count negative)
};

// Lays the crystals and follows what the game would do with the lines through
// them: a full one-coloured line between a knight group and a free castle
// moves one knight (on, while the castle it reaches has such a line too), a
// full mixed line between two castles collapses, a one-coloured line between
// two free castles waits. The crystals of used lines go (locked stones stay).
LayOutcome Lay_And_Resolve(const PlanMap& map, PlanState& state, const std::vector<LaidCrystal>& crystals);

// Crystals still to lay before line `line` is a one-coloured bridge, counting
// a multi-coloured crystal on a hex of another colour as `kMultiExtra` more,
// or kNoRoute when it can never be one (locked stones of two colours, or
// coloured hexes no available crystal serves). A line holding crystals of
// two colours costs its crystals laid to make it collapse, then its refill.
constexpr double kNoRoute = 1e6;
constexpr double kMultiExtra = 1.5;
constexpr double kBlockedExtra = 2;
double Line_Cost(const PlanMap& map, const PlanState& state, const PlanColours& colours, int line);

// Crystals still to lay before every knight is safe, route by route: the
// first knight of a group takes the cheapest chain of lines from its castle to
// a white castle as the board stands (a castle on the way that holds knights
// adds kOccupiedExtra); each further knight of the group needs that chain
// built again from nothing (`fresh_costs`: the line costs of the empty map).
// A group with no route counts kUnreachable per knight.
constexpr double kOccupiedExtra = 3;
constexpr double kUnreachable = 60;
struct RouteCosts {
  std::vector<double> line;   // per line
  double knights_total = 0;   // the sum above
  double all_lines = 0;       // every line's cost, capped at its length (how open the map is)
};
RouteCosts Route_Costs(const PlanMap& map, const PlanState& state, const PlanColours& colours,
                       const std::vector<double>& fresh_costs);
// The cheapest chain's cost from castle `from` to any white castle with the given line costs.
double Cheapest_Route(const PlanMap& map, const PlanState& state, const std::vector<double>& line_costs, int from);
