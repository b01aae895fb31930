// Starting a game from the menu or the story: the saved game of the current
// player and mode when there is one, otherwise a new game.
#include "screens/game_start.h"

#include "common/conventions.h"
#include "core/app_state.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/run_tables.h"
#include "loop/dirty_rects.h"
#include "persist/saved_game.h"
#include "screens/progress_screen.h"

namespace {
constexpr double kGameIdRange = 2147483647;  // ids 0..2147483646

// The per-game counters and flags and the run-time tables back to their
// start; level, mode, difficulty and the game's id stay.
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
}  // namespace

void Start_Game() {
  Clear_Game_Counters();
  Progress.DifficultyChoice = false;
  Progress.ContinuePrompt = false;
  Load_Game();
  if (!SavedGamePresent) {
    Start_New_Game();
    return;
  }
  Progress.ContinuePrompt = true;
  Start_Progress();
}

void Start_New_Game() {
  Clear_Game_Counters();
  Game.Level = 0;
  Game.Lives = 3;
  Game.GameId = std::int32_t(Int(Rnd() * kGameIdRange));
  Refill_Hints(Game.Difficulty);
  Progress.ContinuePrompt = false;
  Start_Progress();
}
