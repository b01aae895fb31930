// Glitter that the knights start: the trail behind a walking figure and the
// bursts when a knight reaches a white castle. Each new sparkle takes the
// first free slot and is not made when none is free; the tick moves and
// draws them. Fewer are made when the last frame was slow.
#pragma once

#include <cstdint>

#include "game/run_tables.h"

// The length of the last frame as the rules see it: the measured
// milliseconds held within 14..30. Every test the sparkles make of it (fewer
// started when the last frame was slow, some taken away when it was very
// slow) reads alike below 15 and from 30 on, so the held value plays exactly
// as the measured one; replays record it, and 17 values compress well.
constexpr std::int32_t kFastestFrameForRules = 14, kSlowestFrameForRules = 30;
constexpr std::int32_t Frame_Time_For_Rules(std::int32_t measured_ms) {
  return measured_ms < kFastestFrameForRules   ? kFastestFrameForRules
         : measured_ms > kSlowestFrameForRules ? kSlowestFrameForRules
                                               : measured_ms;
}

// Perhaps one sparkle flying back from the figure against its walk.
void Start_Trail_Sparkle(const KnightMove& move);
// A knight of the rank reached white castle `cell`: a burst over the castle
// and over the rank's icon on the knights panel (each at most once in a
// while), the icon's blink and sample 23.
void White_Castle_Burst(int cell, int rank);
