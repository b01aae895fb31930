/*
 * Picks the bot's move by trying every visible piece in each rotation on every anchor cell,
 * simulating each fit with Lay_And_Resolve and scoring the board that results with Value. The
 * constructor and Set_Colours keep fresh_costs_, the cost of each line on the empty map; Value
 * passes them to Route_Costs for the second and later knights of a group. Best_Use finds one
 * piece's best placement against the baseline of dropping it. Choose compares the pieces, and
 * falls back to opening a crystal ball or to dropping the least useful piece.
 */
#include "bot_strategy.h"

#include "game/shapes.h"

namespace {
// A crystal on a cell that no line crosses in any of the three directions counts as junk.
bool On_A_Line(const PlanMap& map, int cell) {
  for (int d = 0; d < kLineDirections; ++d)
    if (map.Line_Through(cell, d) != kNoLine) return true;
  return false;
}

// The crystals of the piece on the cells of a footprint, when every cell takes its crystal.
bool Fits(const PlanState& state, const Footprint& cells, const SeenPiece& piece) {
  // An empty footprint means the shape falls off the map or over the Cauldron at that anchor.
  if (cells.empty()) return false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Colours are indexed from 1, so cell i takes crystal i+1. One busy cell, or one that does not
    // accept its colour, rejects the whole placement.
    std::size_t k = std::size_t(cells[i]);
    if (state.busy[k] || !Accepts(state.content[k], piece.colours[i + 1])) return false;
  }
  return true;
}
}  // namespace

BotStrategy::BotStrategy(const PlanMap& map, PlanColours colours, const PlanState& empty_map, BotWeights weights)
    : map_(map), empty_map_(empty_map), weights_(weights) {
  Set_Colours(colours);
}

void BotStrategy::Set_Colours(PlanColours colours) {
  // The rebuild is skipped when the costs exist and the colours are unchanged, so calling this on
  // every move is cheap. The first call always builds, because fresh_costs_ starts empty.
  if (!fresh_costs_.empty() && colours.colours == colours_.colours && colours.multi == colours_.multi) return;
  colours_ = colours;
  fresh_costs_.clear();
  for (std::size_t i = 0; i < map_.Lines().size(); ++i)
    fresh_costs_.push_back(Line_Cost(map_, empty_map_, colours_, int(i)));
}

double BotStrategy::Value(const PlanState& state, const LayOutcome& outcome, int junk) const {
  RouteCosts costs = Route_Costs(map_, state, colours_, fresh_costs_);
  // Route cost and open crystals count against the board, saved knights and item points count for
  // it. With the default weights one saved knight adds 20, and a route needing 3 more crystals
  // takes off 3.
  return -costs.knights_total - weights_.open_lines * costs.all_lines + weights_.knight_saved * outcome.knights_saved +
         weights_.item_point * outcome.item_points - weights_.junk * junk;
}

BotMove BotStrategy::Best_Use(const PlanState& state, const SeenPiece& piece) const {
  const double unchanged = Value(state, {}, 0);
  BotMove best;
  best.kind = BotMove::kCauldron;
  best.well = piece.well;
  // Dropping is worth the unchanged board less the cauldron weight, so a lay must beat that value
  // to be chosen.
  best.value = unchanged - weights_.cauldron;
  if (piece.hidden || piece.shape < 1) return best;
  // Shape 1 is tried in a single rotation; any other class tries six consecutive shapes, starting
  // from piece.shape.
  int rotations = piece.shape == 1 ? 1 : 6;
  std::vector<LaidCrystal> crystals;
  for (int rotation = 0; rotation < rotations; ++rotation) {
    int shape = piece.shape + rotation;
    for (int anchor = 1; anchor <= kCellCount; ++anchor) {
      const Footprint& cells = map_.Cells_Of(shape, anchor);
      if (!Fits(state, cells, piece)) continue;
      int junk = 0, multi_spent = 0;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        junk += On_A_Line(map_, cells[i]) ? 0 : 1;
        multi_spent += piece.colours[i + 1] == kMultiCrystal && state.content[std::size_t(cells[i])] == kEmptyHex;
      }
      double value;
      if (junk == int(cells.size())) {
        // Touches no line: the board's value is unchanged but for the junk.
        value = unchanged - weights_.junk * junk - weights_.multi_spent * multi_spent;
      } else {
        // The lay is made on a copy, so `state` stays untouched for the next anchor.
        PlanState after = state;
        crystals.clear();
        for (std::size_t i = 0; i < cells.size(); ++i) crystals.push_back({cells[i], piece.colours[i + 1]});
        LayOutcome outcome = Lay_And_Resolve(map_, after, crystals);
        value = Value(after, outcome, junk) - weights_.multi_spent * multi_spent;
      }
      // The comparison is strict, so ties keep the earlier rotation and anchor, and a lay worth
      // exactly as much as dropping leaves the drop in place.
      if (value > best.value) {
        best.kind = BotMove::kLay;
        best.rotation = rotation;
        best.anchor = anchor;
        best.cells = cells;
        best.value = value;
      }
    }
  }
  return best;
}

BotMove BotStrategy::Choose(const PlanState& state, const std::vector<SeenPiece>& pieces) const {
  const double unchanged = Value(state, {}, 0);
  BotMove best, least_useful;
  bool any = false;
  const SeenPiece* ball = nullptr;
  for (const SeenPiece& piece : pieces) {
    // Only the first hidden piece is kept as the ball to open.
    if (piece.hidden) {
      if (!ball) ball = &piece;
      continue;
    }
    BotMove use = Best_Use(state, piece);
    if (!any || use.value > best.value) best = use;
    // The piece worth least is the one to throw away when nothing helps.
    if (!any || use.value < least_useful.value) least_useful = use;
    any = true;
  }
  // A lay helps only when it improves on the board as it stands, not merely on dropping the piece.
  bool helps = any && best.kind == BotMove::kLay && best.value > unchanged;
  if (!helps && ball) {
    BotMove open;
    open.kind = BotMove::kOpenBall;
    open.well = ball->well;
    open.value = unchanged - weights_.ball_gamble;
    return open;
  }
  // With no visible piece and no ball, best keeps its defaults: kCauldron with well 0.
  if (!any) return best;  // nothing to take: a Cauldron move of well 0
  // When there is no ball to open, a lay that does not raise the value is still played in
  // preference to throwing a piece away.
  if (helps || best.kind == BotMove::kLay) return best;
  // Nothing fits usefully anywhere: the least useful piece goes into the Cauldron.
  least_useful.kind = BotMove::kCauldron;
  least_useful.cells.clear();
  return least_useful;
}
