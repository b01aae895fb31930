// The millisecond clock and the program's one way to pause. Every wait can
// keep the window alive (it processes window events on each turn), and every
// wait ends at once while SkipWaits is set (the application was deactivated).
#pragma once

#include <cstdint>

#include "core/clock.h"

struct TimingState {
  bool HighResTimer = false;
  std::int64_t TimerFrequency = 0;
  bool SkipWaits = false;
  int WaitDepth = 0;
  Clock* clock = nullptr;
  // What a wait does on each turn when asked to process events: the window's
  // Do_Events() and re-applying the current pointer. Set by the window object.
  void (*Process_Events)() = nullptr;
  void (*Apply_Cursor)() = nullptr;
};
extern TimingState Timing;

// Chooses the clock (the real one in the game, a virtual one in tests) and
// queries the counter frequency.
void Init_Clock(Clock& clock);
// Milliseconds, with fractions, from an arbitrary origin.
double Now_Ms();
// Now_Ms as a whole number (nearest, halves to even).
std::int64_t Now_Ms_Rounded();
// Returns at once when SkipWaits is set. Otherwise waits (the real clock
// sleeping a few milliseconds at a time) until ms have passed
// or SkipWaits becomes set, processing events on each turn when asked.
void Wait(double ms, bool process_events);
