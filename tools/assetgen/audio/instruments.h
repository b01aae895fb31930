// The instruments of the music, synthesised: plucked strings (lute, harp,
// dulcimer, bass), winds (flute, recorder), bowed and sung pads (strings,
// choir), organ drone, horn, bells (bell, glockenspiel), and a medieval drum
// kit (frame drum, snare, hat, tambourine, timpani, cymbal).
#pragma once

#include <string>

#include "audio/xm_module.h"

namespace music {

// The instrument of that kind; false for an unknown kind.
bool Make_Instrument(const std::string& kind, xm::Instrument& out);
// Whether a note of the kind holds until it is released (winds, pads, organ,
// horn); the others ring out by themselves.
bool Is_Held(const std::string& kind);
// Whether the kind is a drum (played at one pitch, never released).
bool Is_Drum(const std::string& kind);

}  // namespace music
