/*
 * Each frame, unless a knight walks, may place one treasure and one special item. Each is placed
 * when a fresh random number beats Spawn_Threshold. Nothing is tried once the wells' stock is down
 * to its reserve or none are left to place.
 */
#include "loop/item_spawning.h"

#include "game/game_state.h"
#include "game/item_placing.h"
#include "game/levels.h"
#include "game/single_random.h"
#include "game/wells.h"
#include "loop/knight_drawing.h"

namespace {
constexpr double kTreasureReserve = 20, kSpecialReserve = 30;
}

double Spawn_Threshold(double items, double left, double pieces, double stock, double reserve) {
  // Example: 10 items with 5 left, over 200 pieces with 120 in stock and a reserve of 20, gives (2
  // - 200/100) / 100 + 0.998 = 0.998. A draw above 0.998 then places one.
  return (items / left - pieces / (stock - reserve)) / 100 + 0.998;
}

void Spawn_Items() {
  if (Any_Knight_Move() || !Is_Level(Game.Level)) return;
  const LevelRecord& level = Levels[std::size_t(Game.Level)];
  double stock = WellStock[1] + WellStock[2] + WellStock[3];
  double pieces = level.WellPieces[1] + level.WellPieces[2] + level.WellPieces[3];
  if (stock > kTreasureReserve && Game.TreasuresLeft > 0) {
    double p = Spawn_Threshold(level.Treasures, Game.TreasuresLeft, pieces, stock, kTreasureReserve);
    if (double(Rnd_Single()) > p) Place_Treasure(level.TreasureGrade);
  }
  if (stock > kSpecialReserve && Game.SpecialsLeft > 0) {
    double p = Spawn_Threshold(level.SpecialItems, Game.SpecialsLeft, pieces, stock, kSpecialReserve);
    if (double(Rnd_Single()) > p) Place_Special_Item(level.SpecialGrade);
  }
}
