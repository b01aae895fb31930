// Turns a parsed score into a tracker module: one instrument per kind used,
// tracker channels per voice, one pattern per section.
#pragma once

#include <string>

#include "audio/score.h"
#include "audio/xm_module.h"

namespace music {

// False (with the reason) when a note falls outside the tracker's range or a
// drum kind is unknown.
bool Arrange(const score::Song& song, xm::Module& module, std::string& error);

}  // namespace music
