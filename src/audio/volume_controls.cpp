/*
 * Applies the options dialog's volume bars to the mixer, but only while sound is available. The
 * bar callbacks set global volumes and may start music. Press and release on the sound bar start,
 * wait out and stop a preview of sample 16, with SoundPreview carrying the channel and a pending
 * restart from Press to Release. The two closing functions then keep or undo what the bars did.
 */
#include "audio/volume_controls.h"

#include "core/app_state.h"
#include "audio/audio_library.h"
#include "audio/music.h"
#include "audio/sample_table.h"
#include "core/timing.h"

SoundPreviewState SoundPreview;
bool MusicPlaying = false;

namespace {
constexpr int kBarThreshold = 10;

// Every entry point goes through this, so with sound unavailable nothing here touches the mixer;
// Options.SoundOn is never consulted.
Mixer* Sound() { return Options.SoundAvailable ? Audio_Mixer() : nullptr; }

ChannelHandle Start_Preview(bool loop) {
  Mixer* mixer = Sound();
  // Full volume and a centre pan of 0, unlike Play_Sound's random pan.
  return mixer ? mixer->Play_Sample(SampleTable.Samples[kSoundTreasure5Placed], 100, 0, loop) : 0;
}
}  // namespace

void Sound_Bar_Value(int value) {
  // A bar value of 1..101 becomes a volume of 0..100.
  if (Sound()) Set_Global_Sample_Volume(value - 1);
}

void Music_Bar_Value(int value, bool game_screen, bool& music_playing) {
  if (!Sound()) return;
  Set_Global_Music_Volume(value - 1);
  // Dragging from 5 to 11 starts music once; music_playing then stays true, so later moves never
  // restart it.
  if (value > kBarThreshold && !music_playing) {
    if (game_screen) Play_Music(Music.MusicLevel1, false);
    else Play_Music(Music.MusicMenu, true);
    music_playing = true;
  }
}

void Sound_Bar_Press(int value) {
  Mixer* mixer = Sound();
  if (!mixer) return;
  if (value <= kBarThreshold) {
    // Stops by sample handle rather than by channel, and leaves PreviewChannel as it was.
    mixer->Stop_Sample(SampleTable.Samples[kSoundTreasure5Placed]);
    return;
  }
  // A press while the preview plays only marks a restart; Release plays it once more from its
  // start.
  if (mixer->Channel_State(SoundPreview.PreviewChannel) == PlayState::Playing) SoundPreview.PreviewRestart = true;
  else SoundPreview.PreviewChannel = Start_Preview(true);
}

void Sound_Bar_Release() {
  Mixer* mixer = Sound();
  if (!mixer || mixer->Channel_State(SoundPreview.PreviewChannel) != PlayState::Playing) return;
  // The looping preview ends at its start or once past its first 30001 bytes.
  // A device that stops pulling (or a deactivation) must not hold the window
  // here, so the wait also ends a second after those bytes should have played
  // (16-bit mono data).
  const std::int64_t at_release = mixer->Channel_Position(SoundPreview.PreviewChannel);
  // 30001 bytes at two bytes a sample is 15000.5 samples' worth of time at kAudioRate, plus one
  // second of margin.
  const double give_up_ms = Now_Ms() + 1000.0 * double(kPreviewEndByte) / (2.0 * kAudioRate) + 1000.0;
  while (!Timing.SkipWaits && Now_Ms() < give_up_ms) {
    std::int64_t position = mixer->Channel_Position(SoundPreview.PreviewChannel);
    // A position below the one at release means the loop has wrapped to its start.
    if (position < at_release || position >= kPreviewEndByte) break;
    Wait(1, true);
  }
  mixer->Stop_Sample(SampleTable.Samples[kSoundTreasure5Placed]);
  SoundPreview.PreviewChannel = 0;
  if (SoundPreview.PreviewRestart) {
    SoundPreview.PreviewChannel = Start_Preview(false);
    SoundPreview.PreviewRestart = false;
  }
}

void Options_Music_Confirmed(bool music_playing) {
  if (!Sound()) return;
  if (!Options.MusicOn) {
    // All_Music covers the menu tune as well as the level tunes.
    for (MusicHandle m : All_Music()) Stop_Music(m);
    return;
  }
  if (!music_playing) return;
  // Level_Tunes is walked in order, so the first playing tune is kept; when none plays, nothing is
  // stopped.
  for (MusicHandle kept : Level_Tunes()) {
    if (!Is_Playing(kept)) continue;
    for (MusicHandle m : Level_Tunes())
      if (m != kept) Stop_Music(m);
    Music.LastLevelMusic = kept;
    return;
  }
}

void Options_Music_Cancelled(bool music_playing) {
  if (!Sound()) return;
  // In this case the volumes are left as the bars set them.
  if (music_playing && !Options.MusicOn) {
    Stop_Music(Music.MusicMenu);
    for (MusicHandle m : Level_Tunes()) Stop_Music(m);
    return;
  }
  // The same minus-one mapping as the bars puts back the volumes the options hold.
  Set_Global_Music_Volume(Options.MusicVolume - 1);
  Set_Global_Sample_Volume(Options.SoundVolume - 1);
}
