/*
 * Turns queued sound requests into playback, choosing how each one plays from the flags of the
 * request.
 */
#include "loop/sound_player.h"

#include "audio/sample_table.h"
#include "game/rule_sounds.h"

ChannelHandle Play_Request(const SoundRequest& request) {
  // Alone takes precedence; a QuietVolume of 0 or less plays the sample normally.
  if (request.Alone) return Play_Sound_Alone(request.Sample, request.Volume);
  if (request.QuietVolume > 0) return Play_Sound_Quieter(request.Sample, request.Volume, request.QuietVolume);
  return Play_Sound(request.Sample, request.Volume);
}

void Play_Sound_Requests() {
  for (const SoundRequest& request : Take_Sound_Requests()) Play_Request(request);
}
