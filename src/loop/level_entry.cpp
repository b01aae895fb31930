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

void Set_Up_Level_State() {
  Flags.InGameHelpShown = false;
  Reset_Level();
}

void Resume_Saved_Level_State() {
  Flags.InGameHelpShown = false;
  for (int w = 1; w <= kWellCount; ++w) Wells[std::size_t(w)].AppearStep = 8;
  Place_Cells();
}
