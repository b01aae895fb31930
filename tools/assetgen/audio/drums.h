// The drum kit of the music: frame drum, field snare, closed hat,
// tambourine and crash cymbal, as one-shot signals.
#pragma once

#include <string>

#include "audio/dsp.h"

namespace music {

// The drum of that kind ("framedrum", "snare", "hat", "tambourine", "cymbal");
// empty for another kind.
sound::Signal Drum(const std::string& kind, int rate);

}  // namespace music
