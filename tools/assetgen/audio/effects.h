// The 43 sound effects of the sample table, synthesised: sample k is written
// as "sample<101 + k>.wav" and compiled into the program.
#pragma once

#include <string>
#include <vector>

#include "audio/dsp.h"

namespace sfx {

struct Effect {
  int index = 0;        // k of the sample table
  sound::Signal signal; // cleaned: no offset, faded ends (or a seamless loop), matched loudness
  bool loop = false;    // played looping (the boiling Cauldron)
};

// Loudness of every effect (the loudest 50 ms, RMS) and the peak ceiling.
constexpr double kEffectLoudness = 0.12;
constexpr double kEffectPeakLimit = 0.7;

std::vector<Effect> Build_Effects();
// Writes each effect into the folder; false when a file failed.
bool Write_Effects(const std::vector<Effect>& effects, const std::string& folder);

}  // namespace sfx
