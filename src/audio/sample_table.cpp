/*
 * Loads the embedded samples into the mixer and starts playbacks of them, all through the shared
 * SampleTable. Load_Samples fills Samples, and every player funnels through Start_Sample, which
 * gives 0 when there is no mixer, sound is unavailable or off, or the slot is empty.
 * Play_Sound_Alone and Play_Sound_Quieter keep, per sample, the last playback they started in
 * LonePlayings so the next call can skip or soften. The Cauldron loop keeps its one channel in
 * LoopChannel. Until Load_Samples has run, every player returns 0.
 */
#include "audio/sample_table.h"

#include <algorithm>
#include <string>

#include "core/app_state.h"
#include "audio/audio_library.h"
#include "common/conventions.h"
#include "platform/embedded.h"

SampleTableState SampleTable;

namespace {
// The whole number -50..50 of a fresh random draw: the stereo position, half
// way to either side at most.
int Random_Pan() { return int(Int(Rnd_Decor() * 101 - 50)); }

// The pan comes from the decor generator, so a sound never moves Rnd()'s sequence; the slot check
// keeps a k outside 0..60 from indexing the array.
ChannelHandle Start_Sample(int k, int volume, bool loop) {
  Mixer* mixer = Audio_Mixer();
  if (!mixer || !Options.SoundAvailable || !Options.SoundOn) return 0;
  if (k < 0 || k >= kSampleSlots || SampleTable.Samples[std::size_t(k)] == 0) return 0;
  return mixer->Play_Sample(SampleTable.Samples[std::size_t(k)], volume, Random_Pan(), loop);
}
}  // namespace

bool Sample_Exists(int k) {
  // kSampleSlots (61) exceeds kLastSound (44), so slots 45..60 are never loaded and stay 0; a gap
  // such as 25 also stays 0.
  return k >= 0 && k <= kLastSound && std::find(kSoundGaps.begin(), kSoundGaps.end(), k) == kSoundGaps.end();
}

void Load_Samples() {
  Mixer* mixer = Audio_Mixer();
  if (!mixer || !Options.SoundAvailable) return;
  for (int k = 0; k <= kLastSound; ++k) {
    if (Sample_Exists(k)) {
      auto bytes = Embedded_Resource("sample" + std::to_string(kFirstSampleResource + k));
      SampleTable.Samples[std::size_t(k)] = mixer->Load_Sample(bytes, kSamplePlaybacks);
    }
  }
}

ChannelHandle Play_Sound(int k, int volume) { return Start_Sample(k, volume, false); }

ChannelHandle Play_Sound_Alone(int k, int volume) {
  if (k < 0 || k >= kSampleSlots) return 0;
  ChannelHandle& last = SampleTable.LonePlayings[std::size_t(k)];
  // A second call while the first still sounds returns 0 and leaves `last` naming the first
  // playback; a 0 stored because sound was off never counts as playing.
  if (Is_Sound_Playing(last)) return 0;
  return last = Play_Sound(k, volume);
}

ChannelHandle Play_Sound_Quieter(int k, int volume, int quiet_volume) {
  if (k < 0 || k >= kSampleSlots) return 0;
  ChannelHandle& last = SampleTable.LonePlayings[std::size_t(k)];
  // The quiet playback also becomes `last`, so a run of overlapping calls stays quiet until one of
  // them ends.
  return last = Play_Sound(k, Is_Sound_Playing(last) ? quiet_volume : volume);
}

bool Is_Sound_Playing(ChannelHandle channel) {
  Mixer* mixer = Audio_Mixer();
  return mixer && channel != 0 && mixer->Channel_State(channel) == PlayState::Playing;
}

void Start_Cauldron_Loop() {
  Mixer* mixer = Audio_Mixer();
  // Without a mixer the check is skipped and Start_Sample then returns 0.
  if (mixer && mixer->Channel_State(SampleTable.LoopChannel) != PlayState::Stopped) return;  // playing or paused
  SampleTable.LoopChannel = Start_Sample(kSoundCauldronBoils, 100, true);
}

void Stop_Cauldron_Loop() {
  // Stopping comes before clearing so the handle still names the channel.
  if (Mixer* mixer = Audio_Mixer()) mixer->Stop_Channel(SampleTable.LoopChannel);
  SampleTable.LoopChannel = 0;
}
