// Plays a module through libopenmpt to measure it, and sets its level.
#pragma once

#include "audio/xm_module.h"

namespace music {

struct Level {
  double rms = 0, peak = 0, seconds = 0;
};

// The level of the module played once through at 44100 Hz.
Level Measure(const xm::Module& module);

// Scales every sample of the module so that it plays at the loudness target
// (RMS) without its peak passing the limit; returns the level reached.
Level Set_Level(xm::Module& module, double rms, double peak_limit);

}  // namespace music
