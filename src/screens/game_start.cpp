// Starting a game from the menu or the story: the saved game of the current
// player and mode when there is one, otherwise a new game.
#include "screens/game_start.h"

#include "common/conventions.h"
#include "core/app_state.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/run_tables.h"
#include "loop/level_entry.h"
#include "persist/saved_game.h"
#include "screens/progress_screen.h"

namespace {
constexpr double kGameIdRange = 2147483647;  // ids 0..2147483646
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
