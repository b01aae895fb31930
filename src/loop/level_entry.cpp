#include "loop/level_entry.h"

#include "core/app_state.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/level_setup.h"
#include "game/run_tables.h"
#include "game/wells.h"
#include "loop/cauldron.h"
#include "loop/dirty_rects.h"
#include "loop/hand.h"
#include "loop/piece_handling.h"

void Clear_Game_Counters() {
  Game.Score = Game.LevelScore = Game.PendingPoints = 0;
  Game.TimeMinutes = Game.TimeSeconds = 0;
  Game.TimeUp = Game.LevelWon = Game.LevelFailed = Game.RetryLevel = Game.GameCompleted = false;
  Game.EndStage = 0;
  Game.EmptyHandedAtLoss = false;
  Game.FlashingCount = Game.CauldronDrops = 0;
  Game.TickActive = Game.Carrying = false;
  Flags.InGameHelpShown = false;
  Clear_Dirty_Rects();
  ScorePopups = {};
  Sparkles = {};
  KnightMoves = {};
}

void Forget_Session_Extras() {
  Game.ShieldPlaced = false;
  Game.HintCooldown = 0;
  RotateHintDone = false;
  Cauldron = {};
  Hand.CarriedShape = Hand.CarriedRotation = Hand.CarriedCount = 0;
  Hand.CarriedCrystals = {};
  Hand.CarriedX = Hand.CarriedY = 0;
  Hand.DropValid = false;
}

namespace {
// The map is shown before a level runs, an item in glitter step 12 at most.
// The step is limited here, where the game and a re-run both pass, and not
// by the drawing, which a re-run skips and which a window redraws at times
// of its own (focus back, a dialog closed, the window moved).
void Limit_Item_Glitter() {
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (cell.Item >= 1 && cell.ItemFrame > 12) cell.ItemFrame = 12;
  }
}
}  // namespace

void Set_Up_Level_State() {
  Flags.InGameHelpShown = false;
  Reset_Level();
  Limit_Item_Glitter();
}

void Resume_Saved_Level_State() {
  Flags.InGameHelpShown = false;
  for (int w = 1; w <= kWellCount; ++w) Wells[std::size_t(w)].AppearStep = 8;
  Place_Cells();
  Limit_Item_Glitter();
}
