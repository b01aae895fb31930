#include "loop/level_clock.h"

#include "core/app_state.h"
#include "game/rule_sounds.h"
#include "game/game_state.h"
#include "game/single_random.h"
#include "loop/level_end.h"
#include "loop/panel.h"

namespace {
constexpr int kWarningSeconds = 21;

// Takes seconds off the clock, borrowing minutes; it never goes below 0:00.
void Take_Seconds(int seconds) {
  Game.TimeSeconds -= seconds;
  while (Game.TimeSeconds < 0 && Game.TimeMinutes > 0) {
    Game.TimeSeconds += 60;
    --Game.TimeMinutes;
  }
  if (Game.TimeSeconds < 0 || Game.TimeMinutes < 0) Game.TimeMinutes = Game.TimeSeconds = 0;
}

bool Time_Left() { return Game.TimeMinutes > 0 || Game.TimeSeconds > 0; }

void Run_Down_After_Win() {
  if (Time_Left()) Take_Seconds(int(Rnd_Single() * 10.0f));
  if (Game.PendingPoints == 0) Game.TimeMinutes = Game.TimeSeconds = 0;
}

void Tick_One_Second() {
  if (!Game.TimeUp) {
    Take_Seconds(1);
    if (Time_Left()) {
      if (Game.GameMode == kArcade && Game.TimeMinutes == 0 && Game.TimeSeconds < kWarningSeconds)
        Request_Sound(kSoundLastSeconds);
      return;
    }
    Game.TimeUp = true;
  }
  // In the Arcade Game the loss starts when the clock finds the time up and
  // no loss is counting down yet: once, and again for a level resumed after a
  // halt (entering the loop forgets the countdown).
  if (Game.GameMode == kArcade && Game.EndStage == 0) Time_Ran_Out();
}
}  // namespace

void Run_Clock(int frame_in_second) {
  bool arcade = Game.GameMode == kArcade;
  if (Game.LevelWon) {
    if (!arcade) return;
    Run_Down_After_Win();
  } else if (frame_in_second == 40 && !Game.LevelFailed) {
    Tick_One_Second();
  } else {
    return;
  }
  if (arcade) Draw_Clock();
}
