/*
 * Updates the shared Game record between levels: the first level, the best-score record,
 * completion and the next level, the last two read Game.LevelWon.
 */
#include "game/progression.h"

#include "game/game_state.h"
#include "game/levels.h"

void Progress_Start_Game() {
  if (Game.Level == 0) Game.Level = 1;
}

bool Progress_Level_Record(std::int32_t& best_score, std::string& best_name, const std::string& player_name) {
  if (Game.LevelScore <= 0 || Game.LevelScore < best_score) return false;
  best_score = Game.LevelScore;
  best_name = player_name;
  return true;
}

void Progress_Game_Completed() { Game.GameCompleted = Game.LevelWon && Game.Level == kLevelCount; }

void Progress_Next_Level() { Game.Level = Level_After(Game.Level, Game.LevelWon); }

// A win below kLevelCount moves up one level; a loss, or a win on the last level, keeps the same
// level.
std::int32_t Level_After(std::int32_t level, bool won) { return won && level < kLevelCount ? level + 1 : level; }
