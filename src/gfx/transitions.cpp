#include "gfx/transitions.h"

#include "core/timing.h"

TransitionHooks Transition_Hooks;
Surface CurtainStrip;

namespace {
constexpr int kHeight = 600;

void Columns(Surface& window, int to_x, const Surface& source, int from_x, int width) {
  Blit(window, to_x, 0, source, from_x, 0, width, kHeight);
}

void Busy() {
  if (Transition_Hooks.Busy_Pointer) Transition_Hooks.Busy_Pointer();
}

// Shows the step, then holds it until ms have passed since t0 (not at all
// while SkipWaits is set).
void Pace_Step(double t0, int ms) {
  if (Transition_Hooks.Present) Transition_Hooks.Present();
  while (!Timing.SkipWaits && Now_Ms() - t0 < ms) {
    if (Timing.clock) Timing.clock->Idle(ms - (Now_Ms() - t0));
  }
}
}  // namespace

void Curtain_Open(Surface& window, const Surface& source, int ms_per_step) {
  if (Transition_Hooks.Set_Stage_Shown) Transition_Hooks.Set_Stage_Shown(false);
  Busy();
  // The window keeps what it shows (usually the closed curtain); the new
  // picture is uncovered over it.
  for (int i = 0; i < 400; ++i) {
    double t0 = double(Now_Ms_Rounded());
    if (i <= 23) {
      Columns(window, 399 - i, source, 0, i + 1);
      Columns(window, 400, source, 799 - i, i + 1);
    } else {
      Columns(window, 423 - i, source, 423 - i, 1);
      Columns(window, 399 - i, source, 0, 24);
      Columns(window, i + 376, source, i + 376, 1);
      Columns(window, i + 377, source, 776, 24);
    }
    Pace_Step(t0, ms_per_step);
  }
  if (Transition_Hooks.Arrow_Pointer) Transition_Hooks.Arrow_Pointer();
  if (Transition_Hooks.Set_Stage_Shown) Transition_Hooks.Set_Stage_Shown(true);
}

void Curtain_Close(Surface& window, const Surface& source, int ms_per_step) {
  Busy();
  for (int i = 0; i < 400; ++i) {
    double t0 = double(Now_Ms_Rounded());
    Columns(window, i, CurtainStrip, 0, 1);
    if (i <= 372) Columns(window, i + 1, source, 0, 27);
    else Columns(window, i + 1, source, 0, 400 - i);
    Columns(window, 799 - i, CurtainStrip, 0, 1);
    if (i <= 372) Columns(window, 772 - i, source, 773, 27);
    else Columns(window, 400, source, i + 401, 399 - i);
    Pace_Step(t0, ms_per_step);
  }
  // The pointer stays busy: the opening curtain that follows restores it.
}
