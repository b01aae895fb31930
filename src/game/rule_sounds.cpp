#include "game/rule_sounds.h"

#include "core/app_state.h"
#include "audio/sample_table.h"

RuleSoundsState RuleSounds;

ChannelHandle Play_Effect(int k, int volume) {
  if (Options.SoundOn && RuleSounds.Witness) RuleSounds.Witness(k, volume);
  return Play_Sound(k, volume);
}
