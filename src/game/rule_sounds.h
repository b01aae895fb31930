// The sound effects of the game. The rules never play a sound: they ask for
// one, and the request waits in a queue until the program's sound player
// takes it. The program sets a player that takes every request the moment it
// is made, so an effect starts at the very point of the rules where it is due
// and in the same order with the rules' own random draws. Without a player
// (tests, the scenario runner) the requests stay in the queue to be read.
#pragma once

#include <vector>

#include "common/sound_numbers.h"

struct SoundRequest {
  int Sample = kNoSound;
  int Volume = 100;    // 0..100
  bool Alone = false;  // not started while its last playing still sounds
  int QuietVolume = 0; // above 0: the volume while its last playing still sounds
  bool operator==(const SoundRequest&) const = default;
};

struct RuleSoundsState {
  std::vector<SoundRequest> Queue;  // oldest first
  void (*Player)() = nullptr;       // takes the queue after every request
};
extern RuleSoundsState RuleSounds;

// Asks for sample k at the volume (0..100).
void Request_Sound(int k, int volume = 100);
// Asks for sample k, to be left out while its last playing still sounds.
void Request_Lone_Sound(int k, int volume);
// Asks for sample k at the volume, or at `quiet_volume` while the last
// playing asked for this way still sounds.
void Request_Sound_Quieter_While_Playing(int k, int volume, int quiet_volume);
// The waiting requests, oldest first; the queue is empty afterwards.
std::vector<SoundRequest> Take_Sound_Requests();
