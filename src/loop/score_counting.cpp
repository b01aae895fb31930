/*
 * Moves PendingPoints into Score and LevelScore in chunks on counting frames, plays a counting or
 * losing sound, and flags the score as changed for the display.
 */
#include "loop/score_counting.h"

#include <cstdint>

#include "core/app_state.h"
#include "game/rule_sounds.h"
#include "game/game_state.h"
#include "game/single_random.h"
#include "loop/loop_state.h"

namespace {

void Move(std::int32_t points) {
  Game.PendingPoints -= points;
  Game.LevelScore += points;
  Game.Score += points;
}
}  // namespace

void Count_Score(int frame_in_second) {
  // Only frames divisible by 3 count, and nothing happens while no points are pending.
  if (frame_in_second % 3 != 0 || Game.PendingPoints == 0) return;
  if (Game.PendingPoints > 0) {
    if (Options.SoundOn) Request_Sound(kSoundPointsCounted1 + int(Rnd_Single_Decor() * 3.0f));
  } else if (Game.PendingPoints < -1 && Game.Score > 0) {
    Request_Sound(kSoundPointsLost);
  }
  // Example: 125 pending moves 100, then 10, then 1, which leaves 14 for the next counting frame.
  if (Game.PendingPoints > 100) Move(100);
  if (Game.PendingPoints > 10) Move(10);
  if (Game.PendingPoints > 0) Move(1);
  if (Game.PendingPoints < 0) {
    if (Game.Score >= 1) {
      Move(-1);
    } else {
      // Nothing left to lose: the rest of the loss is dropped.
      Game.PendingPoints = 0;
      // Only a positive level score is cleared; a negative one stays as it is.
      if (Game.LevelScore > 0) Game.LevelScore = 0;
      Game.Score = 0;
    }
  }
  // Example: with -50 pending and a score of 200, one point and then ten go, which leaves -39.
  if (Game.PendingPoints < -10 && Game.Score > 10) Move(-10);
  if (Game.PendingPoints < -100 && Game.Score > 100) Move(-100);
  LoopRun.ScoreChanged = true;
}
