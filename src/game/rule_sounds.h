// The sound effects of the rules. They go through one door so that a test or
// the scenario runner can hear which effect played at which volume.
#pragma once

#include "platform/mixer.h"

// Told of every effect the rules play while effects are on.
using SoundWitness = void (*)(int sample, int volume);

struct RuleSoundsState {
  SoundWitness Witness = nullptr;
  ChannelHandle KnightSaved = 0;  // the last playing of effect 17, which never overlaps itself
};
extern RuleSoundsState RuleSounds;

// Plays sample k at the volume (0..100) with a random pan when effects are on.
ChannelHandle Play_Effect(int k, int volume = 100);
