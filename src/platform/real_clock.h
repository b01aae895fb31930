// The clock of the real program, on SDL.
#pragma once

#include "core/clock.h"

// How long the real clock sleeps in one turn of a wait with `remaining_ms`
// to go: the remaining time rounded to whole milliseconds, at most 4 (so the
// window's events and timers are still served every few milliseconds), none
// in the last half millisecond, which is spun out.
int Idle_Sleep_Ms(double remaining_ms);

// The clock of the real program: the performance counter, SDL's tick count.
Clock& Real_Clock();
