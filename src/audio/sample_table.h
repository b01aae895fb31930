// The sound effects: 43 WAV samples compiled into the program, named by their
// index k everywhere in the game (the resource "sample<101 + k>"; the names
// are in common/sound_numbers.h). Every effect plays with a random stereo
// position, and only while effects are on.
#pragma once

#include <array>

#include "common/sound_numbers.h"
#include "platform/mixer.h"

constexpr int kSampleSlots = 61;             // indexes 0..60
constexpr int kFirstSampleResource = 101;    // index k is resource 101 + k
constexpr int kSamplePlaybacks = 3;          // a fourth playback takes over the longest-playing one

struct SampleTableState {
  std::array<SampleHandle, kSampleSlots> Samples{};  // 0 = not loaded
  ChannelHandle LoopChannel = 0;                     // the boiling Cauldron
  // The last of each sample started by Play_Sound_Alone or Play_Sound_Quieter.
  std::array<ChannelHandle, kSampleSlots> LonePlayings{};
};
extern SampleTableState SampleTable;

// Indexes 0..kLastSound have a sample, except the gaps of kSoundGaps.
bool Sample_Exists(int k);
// Loads the 43 samples (when sound is available). It touches nothing but the
// sample table and the mixer, so start-up runs it on a thread of its own.
void Load_Samples();

// Starts sample k once from its beginning at the volume (0..100) and a random
// pan Int(r x 101 - 50); returns the playback, 0 when effects are off or the
// sample is missing.
ChannelHandle Play_Sound(int k, int volume = 100);
// Play_Sound, left out (0) while the playback that Play_Sound_Alone last
// started for sample k still sounds: an effect that never overlaps itself.
ChannelHandle Play_Sound_Alone(int k, int volume);
// Play_Sound at `volume`, or at `quiet_volume` while the playback this
// function last started for sample k still sounds.
ChannelHandle Play_Sound_Quieter(int k, int volume, int quiet_volume);
// Whether a playback returned by Play_Sound is still going on (sounds that
// must not overlap themselves ask this).
bool Is_Sound_Playing(ChannelHandle channel);

// The Cauldron's boiling loop in LoopChannel: started (with a random pan) only
// when it does not already play; stopped when the Cauldron rests.
void Start_Cauldron_Loop();
void Stop_Cauldron_Loop();
