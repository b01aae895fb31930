/*
 * Sets up a level for play from its record. Reset_Level picks the record and empties the last
 * level with Clear_Level. It then resets hints and clock, lays out cells with their items and
 * knights, fills the wells and calls Place_Cells last. The free functions scale the record's
 * counts by mode and difficulty, rounding down through Floor_Of.
 */
#include "game/level_setup.h"

#include <cmath>

#include "game/board.h"
#include "game/game_state.h"
#include "game/generator.h"
#include "game/hints.h"
#include "game/items.h"
#include "game/levels.h"
#include "game/run_tables.h"
#include "game/single_random.h"
#include "game/wells.h"

namespace {
std::int32_t Floor_Of(double x) { return std::int32_t(std::floor(x)); }

// From level 2 the rotation hint waits longer before it offers itself.
void Reset_Hints(int level) {
  // Level 1 keeps its count; levels 2 and 3 set -15, and every later level sets -20.
  if (level > 1) Hints[kRotateHint].TimesLeft = level <= 3 ? -15 : -20;
  for (int h = 0; h <= kLastUsedHint; ++h) Hints[h].Triggered = false;
}

void Lay_Out_Cells(const LevelRecord& record, int level) {
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[k];
    cell.Content = record.ContentLayer[k];
    cell.Knights = record.KnightLayer[k];
    // Base keeps the stored content even when an item replaces Content with the item's colour.
    cell.Base = record.ContentLayer[k];
    // An item kind outside the table is not put on the map.
    cell.Item = Is_Item_Kind(record.ItemLayer[k]) ? record.ItemLayer[k] : 0;
    if (cell.Item > 0) {
      cell.Content = ItemColour[cell.Item];
      // Example: a random value of 0.5 at level 10 gives 2,500 + 3,000 + 1,000 = 6,500.
      cell.ItemLife = Floor_Of(double(Rnd_Single()) * 5000 + 3000 + 100.0 * level);
      cell.ItemFrame = 13;
    }
    if (Is_Crystal(cell.Content)) cell.Fresh = true;
    // This adds rather than assigns, so KnightsByRank must be zeroed by Clear_Level first or
    // knights would be counted twice.
    if (cell.Knights >= 1 && Is_Knight_Group(cell.Content))
      Game.KnightsByRank[cell.Content - kKnightCastle] += cell.Knights;
  }
}

void Fill_Wells(const LevelRecord& record, int level) {
  double f = Well_Stock_Factor(level, Game.GameMode, Game.Difficulty);
  for (int w = 1; w <= kWellCount; ++w) {
    // Example: 20 pieces on level 1, neither Easy nor Hard, not Arcade, use factor 1.21, giving
    // floor(24.2) = 24.
    WellStock[w] = Floor_Of(record.WellPieces[w] * f);
    if (WellStock[w] < 1)
      Wells[w] = WellPiece{};  // empty for the whole level
    else
      Generate_Piece(w, false);
    // Every well starts its appearing animation, filled or not; an empty well
    // draws nothing.
    Wells[w].AppearStep = 8;
  }
}
}  // namespace

double Well_Stock_Factor(int level, int game_mode, int difficulty) {
  bool arcade = game_mode == kArcade;
  // Levels 1..7 use this table and later levels the one below. Any difficulty other than Easy or
  // Hard falls to the default.
  if (level <= 7) {
    switch (difficulty) {
      case kEasy: return arcade ? 1.5 : 1.35;
      case kHard: return arcade ? 1.3 : 0.9;
      default: return arcade ? 1.45 : (level == 1 ? 1.21 : 1.25);
    }
  }
  switch (difficulty) {
    case kEasy: return arcade ? 1.43 : 1.2;
    case kHard: return arcade ? 1.34 : 0.9;
    default: return arcade ? 1.38 : 1.0;
  }
}

std::int32_t Scaled_Time_Minutes(std::int32_t minutes, int difficulty) {
  // Example: 10 minutes become 13 on Easy and floor(8.5) = 8 on Hard.
  if (difficulty == kEasy) return Floor_Of(minutes * 1.3);
  if (difficulty == kHard) return Floor_Of(minutes * 0.85);
  return minutes;
}

std::int32_t Scaled_Treasures(std::int32_t treasures, int difficulty) {
  // Treasures scale the other way: 10 become 8 on Easy and 12 on Hard.
  if (difficulty == kEasy) return Floor_Of(treasures * 0.85);
  if (difficulty == kHard) return Floor_Of(treasures * 1.2);
  return treasures;
}

// Example: 2 minutes 30 seconds left give 150 + 600 = 750 points.
std::int32_t Time_Bonus(std::int32_t minutes, std::int32_t seconds) { return 5 * seconds + 300 * minutes; }

void Clear_Level() {
  Board = {};
  ScorePopups = {};
  KnightMoves = {};
  Sparkles = {};
  Game.CauldronDrops = 0;
  Game.TreasuresCollected = 0;
  Game.PenaltiesCollected = 0;
  Game.Carrying = false;
  Game.LevelScore = 0;
  Game.TimeUp = false;
  Game.LevelWon = false;
  Game.RetryLevel = false;
  Game.FlashingCount = 0;
  Game.ShieldPlaced = false;
  Game.KnightsByRank = {};
  Game.KnightsSaved = {};
}

void Reset_Level() {
  // A level outside the table is set up from the empty record: no cells, no
  // knights, no pieces.
  int level = Game.Level;
  const LevelRecord& record = Levels[Is_Level(level) ? level : 0];

  Clear_Level();
  Reset_Hints(level);
  // Only the minutes are scaled; the seconds are copied unchanged.
  Game.TimeMinutes = Scaled_Time_Minutes(record.TimeMinutes, Game.Difficulty);
  Game.TimeSeconds = record.TimeSeconds;
  Lay_Out_Cells(record, level);
  Fill_Wells(record, level);
  Game.TreasuresLeft = Scaled_Treasures(record.Treasures, Game.Difficulty);
  // Special items are not scaled by difficulty, unlike treasures.
  Game.SpecialsLeft = record.SpecialItems;
  Place_Cells();
}
