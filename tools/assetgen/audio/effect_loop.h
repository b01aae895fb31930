// The boiling Cauldron: a loop whose end runs into its start without a seam.
#pragma once

#include "audio/dsp.h"

namespace sfx {

// Two seconds of bubbling over a low simmer, built on a circle (every bubble
// and the filtered noise wrap around) and turned to start at a quiet zero
// crossing, so it starts and loops without a click.
sound::Signal Cauldron_Loop();

}  // namespace sfx
