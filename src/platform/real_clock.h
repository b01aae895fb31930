// The clock of the real program, on SDL.
#pragma once

#include "core/clock.h"

// The clock of the real program: the performance counter, SDL's tick count.
Clock& Real_Clock();
