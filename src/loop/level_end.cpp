/*
 * Decides how a level ends, from the board, the wells and the knight moves, and counts down the
 * delay of a loss. Test_Level_End and Time_Ran_Out start the countdown in EndStage.
 * Count_Down_Loss, run once a game second, sets LevelFailed when the countdown leaves 1.
 * Settle_Lost_Level then takes its cost.
 */
#include "loop/level_end.h"

#include "core/app_state.h"
#include "game/rule_sounds.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/level_setup.h"
#include "game/wells.h"
#include "loop/knight_drawing.h"
#include "loop/loop_host.h"

namespace {
constexpr int kWellsEmptyDelay = 2, kTimeUpDelay = 3;  // seconds before the level is lost

bool Knights_On_Map() {
  for (int k = 1; k <= kCellCount; ++k)
    if (Board[std::size_t(k)].Knights > 0) return true;
  return false;
}

bool Wells_Empty() {
  for (int w = 1; w <= kWellCount; ++w)
    if (Wells[std::size_t(w)].Shape >= 1) return false;
  return true;
}
}  // namespace

void Test_Level_End() {
  // The win is tested first, so a level won in this frame never starts the wells-empty countdown.
  // The time bonus counts only while the clock still runs.
  if (!Game.LevelWon && !Knights_On_Map() && !Any_Knight_Move()) {
    if (Game.GameMode == kArcade && !Game.TimeUp) Game.PendingPoints += Time_Bonus(Game.TimeMinutes, Game.TimeSeconds);
    Game.LevelWon = true;
  }
  if (!Game.Carrying && !Game.LevelWon && Game.EndStage == 0 && !Any_Knight_Move() && Wells_Empty()) {
    Game.EmptyHandedAtLoss = true;
    Game.EndStage = kWellsEmptyDelay;
    Host_Set_Window_Enabled(false);
  }
}

void Count_Down_Loss() {
  if (Game.EndStage <= 0 || Game.LevelWon || Flags.InGameHelpShown) return;
  // EndStage 2 becomes 1 after one second. On the next second LevelFailed is set and EndStage
  // becomes 0.
  if (Game.EndStage == 1) Game.LevelFailed = true;
  --Game.EndStage;
}

void Time_Ran_Out() {
  Game.EndStage = kTimeUpDelay;
  Host_Set_Window_Enabled(false);
  Game.EmptyHandedAtLoss = !Game.Carrying;
  Request_Sound(kSoundTimeUp, 70);
}

void Settle_Lost_Level() {
  if (!Game.LevelFailed) return;
  --Game.Lives;
  // The score never goes below zero.
  Game.Score = Game.Score - Game.LevelScore < 0 ? 0 : Game.Score - Game.LevelScore;
  Game.LevelScore = 0;
  if (Game.Lives > 0) {
    Game.RetryLevel = true;
    Game.LevelFailed = false;
  } else {
    Game.RetryLevel = false;
  }
}
