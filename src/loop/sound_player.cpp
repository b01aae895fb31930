#include "loop/sound_player.h"

#include "audio/sample_table.h"
#include "game/rule_sounds.h"

ChannelHandle Play_Request(const SoundRequest& request) {
  return request.Alone ? Play_Sound_Alone(request.Sample, request.Volume) : Play_Sound(request.Sample, request.Volume);
}

void Play_Sound_Requests() {
  for (const SoundRequest& request : Take_Sound_Requests()) Play_Request(request);
}
