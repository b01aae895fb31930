// How the bot chooses what to do with the pieces it can see: a small search
// over every visible piece, every rotation and every cell it can lie on, and
// a scoring function that values a board by how far the knights are from the
// white castles (crystals still to lay along their cheapest chains of
// bridges), how open the other lines stay, the knights saved, the items taken
// and the crystals laid where no bridge can ever use them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plan_map.h"
#include "plan_state.h"

// A piece in a well as the player sees it (a crystal ball hides it).
struct SeenPiece {
  int well = 0;
  int shape = 0;  // first shape of its class; the shape laid is shape + rotation
  std::array<std::int32_t, 8> colours{};  // crystals 1..N
  bool hidden = false;
};

struct BotMove {
  enum Kind { kLay, kCauldron, kOpenBall } kind = kCauldron;
  int well = 0;
  int rotation = 0;  // of the shape laid (kLay)
  int anchor = 0;    // the cell of the first crystal (kLay)
  std::vector<int> cells;  // the cells covered, crystal by crystal (kLay)
  double value = 0;  // the board's value after the move
};

// Weights of the scoring function.
struct BotWeights {
  double open_lines = 0.05;   // per crystal still missing on any line
  double knight_saved = 20;   // per knight that reaches a white castle
  double item_point = 0.001;  // per point of the items the knights take
  double junk = 0.3;          // per crystal on a cell no line crosses
  double cauldron = 1.0;      // a piece thrown into the Cauldron
  double ball_gamble = 0.5;   // a crystal ball opened while nothing seen helps
  double multi_spent = 0.4;   // a multi-coloured crystal laid on a plain hex, where any colour would do
};

class BotStrategy {
 public:
  BotStrategy(const PlanMap& map, PlanColours colours, const PlanState& empty_map, BotWeights weights = {});

  // What is still to come: multi-coloured crystals run out with the fourth
  // well on a level whose pieces have none.
  void Set_Colours(PlanColours colours);

  // The value of a board (higher is better) after `outcome`, with `junk`
  // crystals laid where no line crosses.
  double Value(const PlanState& state, const LayOutcome& outcome, int junk) const;
  // The best way to lay one piece; kind kCauldron (value: dropping it) when it
  // fits nowhere or laying it anywhere is worth less than dropping it.
  BotMove Best_Use(const PlanState& state, const SeenPiece& piece) const;
  // What to do next with the pieces in the wells: lay the best of them, open
  // a crystal ball when nothing seen is of use, or drop the least useful.
  BotMove Choose(const PlanState& state, const std::vector<SeenPiece>& pieces) const;

 private:
  const PlanMap& map_;
  PlanState empty_map_;
  PlanColours colours_;
  std::vector<double> fresh_costs_;
  BotWeights weights_;
};
