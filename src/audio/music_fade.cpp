// tmrMusic: the fade from a level-end jingle back to the menu tune.
#include <algorithm>

#include "core/app_state.h"
#include "audio/audio_library.h"
#include "audio/music_flow.h"
#include "platform/event_pump.h"

namespace {
constexpr int kFullVolume = 100;

// The points at which each jingle's last phrase begins.
bool Last_Phrase_Reached() {
  Mixer* mixer = Audio_Mixer();
  int order = 0, row = 0;
  if (mixer->Module_Position(Music.MusicComplete, order, row) && order == 5 && row > 29) return true;
  if (mixer->Module_Position(Music.MusicLevelWon, order, row) && order == 1 && row > 19) return true;
  return mixer->Module_Position(Music.MusicGameOver, order, row) && row > 39;
}

// Stops the jingles and puts each back to its start, so that the place where
// one was left (or ended) cannot count as the last phrase of the next one.
// When the fade is cut short only a playing jingle keeps playing.
void Rewind_Jingles(bool all) {
  for (MusicHandle m : Jingles()) {
    if (!all && Is_Playing(m)) continue;
    Stop_Music(m);
    Audio_Mixer()->Set_Module_Position(m, 0, 0);
  }
}

void End_Fade(Timer& tmrMusic) {
  Set_Global_Music_Volume(Options.MusicVolume);
  Music.MenuFadeStep = 0;
  tmrMusic.Set_Enabled(false);
}
}  // namespace

void tmrMusic_Timer(Timer& tmrMusic, bool window_visible) {
  if (!Options.SoundAvailable || !Audio_Mixer()) return;
  bool jingle_paused = false;
  for (MusicHandle m : Jingles()) jingle_paused = jingle_paused || Is_Paused(m);

  if (jingle_paused || !window_visible) {
    Rewind_Jingles(false);
    Set_Music_Own_Volume(Music.MusicMenu, kFullVolume);
    End_Fade(tmrMusic);
    return;
  }
  if (Music.MenuFadeStep < kFullVolume) {
    if (!Last_Phrase_Reached()) return;
    if (Options.MusicVolume < Music.MusicFadeVolume) Set_Global_Music_Volume(--Music.MusicFadeVolume);
    Music.MenuFadeStep = std::min(Music.MenuFadeStep + 1, kFullVolume);
    Set_Music_Own_Volume(Music.MusicMenu, Music.MenuFadeStep);
    return;
  }
  Rewind_Jingles(true);
  End_Fade(tmrMusic);
}
