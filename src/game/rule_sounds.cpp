/*
 * Builds sound requests, appends each one to the shared queue, and lets the player, when one is
 * set, drain the queue at once.
 */
#include "game/rule_sounds.h"

#include <utility>

RuleSoundsState RuleSounds;

namespace {
void Ask(const SoundRequest& request) {
  RuleSounds.Queue.push_back(request);
  // The player is called after the push, so it finds this request in the queue.
  if (RuleSounds.Player) RuleSounds.Player();
}
}  // namespace

void Request_Sound(int k, int volume) { Ask({.Sample = k, .Volume = volume}); }

void Request_Lone_Sound(int k, int volume) { Ask({.Sample = k, .Volume = volume, .Alone = true}); }

void Request_Sound_Quieter_While_Playing(int k, int volume, int quiet_volume) {
  Ask({.Sample = k, .Volume = volume, .QuietVolume = quiet_volume});
}

std::vector<SoundRequest> Take_Sound_Requests() { return std::exchange(RuleSounds.Queue, {}); }
