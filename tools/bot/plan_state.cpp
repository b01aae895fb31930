/*
 * Simulates what the game does after crystals are laid, working on a copy of the board's contents,
 * bases, knights and items. Lay_And_Resolve places the crystals and queues every line through
 * them. Examine_Line then moves a knight over a full one-coloured line, collapses a full mixed
 * line, or leaves the line waiting, and each knight move queues the lines at the castles it
 * touches. Line_Cost estimates what a line still needs in its cheapest colour, Cheapest_Route runs
 * Dijkstra over the castles with those costs, and Route_Costs sums the results over every knight
 * group.
 */
#include "plan_state.h"

#include <algorithm>
#include <queue>

#include "game/items.h"

namespace {
constexpr int kMostLineChecks = 256;  // a knight chain never runs longer; a guard against locked loops

constexpr std::uint32_t Bit(int colour) { return 1u << unsigned(colour); }
constexpr std::uint32_t kPlainColours = 0xFC;  // colours 2..7

// A crystal in the base is locked: Clear_Line puts it back, so it never goes.
bool Is_Locked(const PlanState& state, int cell) { return Is_Crystal(state.base[std::size_t(cell)]); }

// The crystals of a used line go; locked stones stay, and items go with their crystal.
void Clear_Line(PlanState& state, const PlanLine& line) {
  for (int cell : line.cells) {
    std::size_t k = std::size_t(cell);
    // Each cell returns to its base, which is a hex or a locked crystal.
    state.content[k] = state.base[k];
    state.item[k] = 0;
  }
}

bool One_Coloured(const PlanState& state, const PlanLine& line) {
  // Multi-coloured crystals match any colour, and the first plain content sets the colour, so a
  // line of multi crystals only is one-coloured.
  std::int32_t colour = 0;
  for (int cell : line.cells) {
    std::int32_t c = state.content[std::size_t(cell)];
    if (c == kMultiCrystal) continue;
    if (colour == 0) colour = c;
    if (c != colour) return false;
  }
  return true;
}

bool Full(const PlanState& state, const PlanLine& line) {
  return std::all_of(line.cells.begin(), line.cells.end(),
                     [&](int cell) { return Is_Crystal(state.content[std::size_t(cell)]); });
}

void Queue_Lines_At(const PlanMap& map, int castle, std::vector<int>& queue) {
  for (int line : map.Lines_At(castle)) queue.push_back(line);
}

// One knight of group `from` walks line `index` to castle `to`.
void Move_Knight(const PlanMap& map, PlanState& state, int index, int from, int to, LayOutcome& outcome,
                 std::vector<int>& queue) {
  const PlanLine& line = map.Lines()[std::size_t(index)];
  // This is read before the castle may turn brown below, so the arriving group keeps the content.
  std::int32_t rank_content = state.content[std::size_t(from)];
  // When the last knight leaves, the castle turns brown; otherwise the rest may move on, so its
  // lines are queued again.
  if (--state.knights[std::size_t(from)] <= 0) {
    state.knights[std::size_t(from)] = 0;
    state.content[std::size_t(from)] = kBrownCastle;
  } else {
    Queue_Lines_At(map, from, queue);
  }
  for (int cell : line.cells) {
    std::int32_t item = state.item[std::size_t(cell)];
    // Items are collected before the line is cleared; kinds outside 1..kItemKinds score nothing.
    if (item > 0 && item <= kItemKinds) outcome.item_points += ItemPoints[std::size_t(item)];
  }
  Clear_Line(state, line);
  ++outcome.knights_moved;
  // A knight that reaches a white castle is saved and forms no group; otherwise it becomes a
  // one-knight group there and that castle's lines are queued.
  if (state.content[std::size_t(to)] == kWhiteCastle) {
    ++outcome.knights_saved;
    return;
  }
  state.content[std::size_t(to)] = rank_content;
  state.knights[std::size_t(to)] = 1;
  Queue_Lines_At(map, to, queue);
}

void Examine_Line(const PlanMap& map, PlanState& state, int index, LayOutcome& outcome, std::vector<int>& queue) {
  const PlanLine& line = map.Lines()[std::size_t(index)];
  if (!Full(state, line)) return;
  std::int32_t a = state.content[std::size_t(line.end_a)], b = state.content[std::size_t(line.end_b)];
  bool knights_a = Is_Knight_Group(a), knights_b = Is_Knight_Group(b);
  bool one_coloured = One_Coloured(state, line);
  // When knights stand at exactly one end and the line is one colour, a knight crosses to the
  // other end.
  if (knights_a != knights_b && one_coloured) {
    int from = knights_a ? line.end_a : line.end_b;
    Move_Knight(map, state, index, from, from == line.end_a ? line.end_b : line.end_a, outcome, queue);
    return;
  }
  // A full one-coloured line with knights at both ends or at neither stays, as does a mixed line
  // between two white castles; any other full mixed line collapses.
  if (one_coloured || (a == kWhiteCastle && b == kWhiteCastle)) return;  // waits, or is no bridge at all
  Clear_Line(state, line);
  ++outcome.collapses;
}
}  // namespace

PlanState PlanState::From_Board(const BoardTable& board) {
  PlanState state;
  for (int k = 1; k <= kCellCount; ++k) {
    const BoardCell& cell = board[std::size_t(k)];
    std::size_t i = std::size_t(k);
    state.content[i] = cell.Content;
    state.base[i] = cell.Base;
    state.knights[i] = Is_Knight_Group(cell.Content) ? cell.Knights : 0;
    state.item[i] = cell.Item;
    // A crystal being removed counts as gone already, and its cell is busy, so no piece is planned
    // onto it.
    if (cell.Removing && Is_Crystal(cell.Content)) {
      state.content[i] = cell.Base;
      state.item[i] = 0;
      state.busy[i] = true;
    }
  }
  return state;
}

LayOutcome Lay_And_Resolve(const PlanMap& map, PlanState& state, const std::vector<LaidCrystal>& crystals) {
  LayOutcome outcome;
  std::vector<int> queue;
  for (const LaidCrystal& crystal : crystals) {
    // All crystals are placed before any line is examined, so a piece that fills a line with
    // several crystals is judged as a whole.
    state.content[std::size_t(crystal.first)] = crystal.second;
    for (int d = 0; d < kLineDirections; ++d) {
      int line = map.Line_Through(crystal.first, d);
      if (line != kNoLine) queue.push_back(line);
    }
  }
  for (int checks = 0; !queue.empty() && checks < kMostLineChecks; ++checks) {
    // Lines are examined first in, first out. A line queued twice is examined twice, and once
    // cleared it fails Full.
    int line = queue.front();
    queue.erase(queue.begin());
    Examine_Line(map, state, line, outcome, queue);
  }
  return outcome;
}

double Line_Cost(const PlanMap& map, const PlanState& state, const PlanColours& colours, int index) {
  const PlanLine& line = map.Lines()[std::size_t(index)];
  // Both masks start with all plain colours, and each plain crystal narrows them to its own
  // colour; two crystals of different colours leave `present` empty.
  std::uint32_t locked = kPlainColours, present = kPlainColours;
  int empties = 0;
  std::array<int, 8> needs_multi{};
  for (int cell : line.cells) {
    std::int32_t c = state.content[std::size_t(cell)];
    if (Is_Crystal(c)) {
      if (c == kMultiCrystal) continue;
      present &= Bit(c);
      if (Is_Locked(state, cell)) locked &= Bit(c);
    } else {
      ++empties;
      if (c == kEmptyHex) continue;
      // A hex with content c counts as needing a multi crystal for every colour x except c - 7.
      for (int x = 2; x <= 7; ++x)
        if (x != c - 7) ++needs_multi[std::size_t(x)];
    }
  }
  double best = kNoRoute;
  for (int x = 2; x <= 7; ++x) {
    // Only colours that match every locked crystal can be used, since locked crystals never go.
    if (!(locked & Bit(x))) continue;
    // Hexes of another colour, or every hex when no piece comes in colour x,
    // need multi-coloured crystals.
    int multi_cells = (colours.colours & Bit(x)) ? needs_multi[std::size_t(x)] : empties;
    // A colour that needs multi crystals is ruled out when none are to come.
    if (multi_cells > 0 && !colours.multi) continue;
    double cost = empties + multi_cells * kMultiExtra;
    // Crystals of another colour: the line must be filled, collapse, and be built again.
    if (!(present & Bit(x))) cost = empties + double(line.cells.size()) + kBlockedExtra;
    best = std::min(best, cost);
  }
  // The result is kNoRoute when no colour is possible.
  return best;
}

double Cheapest_Route(const PlanMap& map, const PlanState& state, const std::vector<double>& line_costs, int from) {
  std::vector<double> dist(kCellCount + 1, kNoRoute);
  using Entry = std::pair<double, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  dist[std::size_t(from)] = 0;
  open.push({0, from});
  while (!open.empty()) {
    auto [d, castle] = open.top();
    open.pop();
    // This is a stale entry: a shorter way to this castle was already found.
    if (d > dist[std::size_t(castle)]) continue;
    // Entries come out in order of increasing distance, so the first white castle reached is the
    // nearest one.
    if (state.content[std::size_t(castle)] == kWhiteCastle) return d;
    for (int index : map.Lines_At(castle)) {
      double cost = line_costs[std::size_t(index)];
      if (cost >= kNoRoute) continue;
      const PlanLine& line = map.Lines()[std::size_t(index)];
      int next = line.end_a == castle ? line.end_b : line.end_a;
      // Moving onto a castle that holds knights costs kOccupiedExtra more.
      double through = d + cost + (Is_Knight_Group(state.content[std::size_t(next)]) ? kOccupiedExtra : 0);
      if (through < dist[std::size_t(next)]) {
        dist[std::size_t(next)] = through;
        open.push({through, next});
      }
    }
  }
  return kNoRoute;
}

RouteCosts Route_Costs(const PlanMap& map, const PlanState& state, const PlanColours& colours,
                       const std::vector<double>& fresh_costs) {
  RouteCosts costs;
  const auto& lines = map.Lines();
  costs.line.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    costs.line[i] = Line_Cost(map, state, colours, int(i));
    // Each line's share is capped at its cells plus kBlockedExtra, so an impassable line does not
    // add kNoRoute.
    costs.all_lines += std::min(costs.line[i], double(lines[i].cells.size()) + kBlockedExtra);
  }
  for (int castle : map.Castles()) {
    int group = state.knights[std::size_t(castle)];
    if (group <= 0) continue;
    double first = Cheapest_Route(map, state, costs.line, castle);
    double again = Cheapest_Route(map, state, fresh_costs, castle);
    // The first knight uses the current costs and the rest use the empty map's, each route capped
    // at kUnreachable: a group of 3 with routes of 2 and 5 adds 2 + 2 x 5 = 12.
    costs.knights_total += std::min(first, kUnreachable) + (group - 1) * std::min(again, kUnreachable);
  }
  return costs;
}
