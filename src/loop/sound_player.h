// The game's sound requests played through the sample table. The window sets
// Play_Sound_Requests as the rules' player, so each effect starts the moment
// it is asked for.
#pragma once

#include "platform/mixer.h"

struct SoundRequest;

// Plays one request; an effect that never overlaps itself is left out while
// its last playing still sounds. Returns the playback, 0 when none started.
ChannelHandle Play_Request(const SoundRequest& request);
// Takes every waiting request, oldest first, and plays it.
void Play_Sound_Requests();
