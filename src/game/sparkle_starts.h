// Glitter that the knights start: the trail behind a walking figure and the
// bursts when a knight reaches a white castle. Each new sparkle takes the
// first free slot and is not made when none is free; the tick moves and
// draws them. Fewer are made when the last frame was slow.
#pragma once

#include "game/run_tables.h"

// Perhaps one sparkle flying back from the figure against its walk.
void Start_Trail_Sparkle(const KnightMove& move);
// A knight of the rank reached white castle `cell`: a burst over the castle
// and over the rank's icon on the knights panel (each at most once in a
// while), the icon's blink and sample 23.
void White_Castle_Burst(int cell, int rank);
