// Screen changes, animated column by column: the closing curtain covers the
// old picture from both sides towards the middle; the opening curtain reveals
// the new picture from the middle outwards. 400 steps, each at least
// `ms_per_step` long (none while SkipWaits is set).
#pragma once

#include "core/surface.h"

struct TransitionHooks {
  void (*Busy_Pointer)() = nullptr;       // the busy pointer while a curtain moves
  void (*Arrow_Pointer)() = nullptr;      // the arrow again when the picture is whole
  void (*Set_Stage_Shown)(bool) = nullptr;
  void (*Present)() = nullptr;            // shows the window's changes of one step
};
extern TransitionHooks Transition_Hooks;

// The curtain's texture: a 1 x 600 column (column 573 of the misc picture).
extern Surface CurtainStrip;

void Curtain_Open(Surface& window, const Surface& source, int ms_per_step);
void Curtain_Close(Surface& window, const Surface& source, int ms_per_step);
