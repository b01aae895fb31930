/*
 * Decides which music plays at each moment, using the shared Music state. LastLevelMusic carries
 * the level-tune rotation between Level_Start_Music and Level_Second_Music, and Level_End_Music
 * sets MusicFadeVolume for the fade that follows. Most entries act only when sound is available
 * and music is on. Pause_All_Audio needs only sound, and the all-audio pair also pauses and
 * resumes the looping sample channel.
 */
#include "audio/music_flow.h"

#include <algorithm>

#include "core/app_state.h"
#include "audio/audio_library.h"
#include "audio/sample_table.h"

namespace {
bool Music_Wanted() { return Options.SoundAvailable && Options.MusicOn; }

void Stop_All_Of(const auto& handles) {
  for (MusicHandle m : handles) Stop_Music(m);
}
}  // namespace

void Apply_Option_Volumes() {
  if (!Options.SoundAvailable) return;
  // The options hold volumes one above what is passed here; for example, a MusicVolume of 50 sets
  // the global music volume to 49.
  Set_Global_Sample_Volume(Options.SoundVolume - 1);
  Set_Global_Music_Volume(Options.MusicVolume - 1);
}

void Menu_Music() {
  if (!Music_Wanted()) return;
  Stop_All_Of(Jingles());
  Stop_All_Of(Level_Tunes());
  if (!Is_Playing(Music.MusicMenu)) Play_Music(Music.MusicMenu, true);
}

void Hof_Music(bool from_game_or_progress) {
  if (!Music_Wanted()) return;
  Stop_All_Of(Jingles());
  if (!from_game_or_progress) return;
  Stop_All_Of(Level_Tunes());
  Play_Music(Music.MusicMenu, true);
}

MusicHandle Next_Level_Music(MusicHandle last) {
  // The zero checks stop a handle of 0 from matching an unset LastLevelMusic. Traced: 0 gives
  // Level1, Level1 gives Level2, Level2 gives Level3, and Level3 gives Level1.
  if (last != 0 && last == Music.MusicLevel1) return Music.MusicLevel2;
  if (last != 0 && last == Music.MusicLevel2) return Music.MusicLevel3;
  return Music.MusicLevel1;
}

namespace {
// Stops the level tunes other than the next one and starts it.
void Start_Next_Level_Tune() {
  MusicHandle next = Next_Level_Music(Music.LastLevelMusic);
  for (MusicHandle m : Level_Tunes())
    if (m != next) Stop_Music(m);
  Play_Music(next, false);
  Music.LastLevelMusic = next;
}
}  // namespace

void Level_Start_Music() {
  if (!Music_Wanted()) return;
  Stop_All_Of(Jingles());
  Stop_Music(Music.MusicMenu);
  // If a jingle left the global volume raised (MusicFadeVolume above the option), it is set back
  // before the tune starts.
  if (Options.MusicVolume < Music.MusicFadeVolume) Set_Global_Music_Volume(Options.MusicVolume);
  Start_Next_Level_Tune();
}

void Level_Second_Music(bool fade_running) {
  if (!Music_Wanted() || fade_running) return;
  for (MusicHandle m : Jingles())
    if (Is_Playing(m)) return;
  Stop_All_Of(Jingles());
  if (Is_Playing(Music.LastLevelMusic)) return;
  Stop_All_Of(Level_Tunes());
  Start_Next_Level_Tune();
}

void Level_End_Music(bool game_complete, bool level_lost) {
  if (!Music_Wanted()) return;
  Stop_All_Of(Level_Tunes());
  Set_Music_Own_Volume(Music.MusicMenu, 10);
  Play_Music(Music.MusicMenu, true);
  // Example: a MusicVolume of 90 gives min(110, 100) = 100; a MusicVolume of 40 gives 60.
  Music.MusicFadeVolume = std::min(Options.MusicVolume + 20, 100);
  Set_Global_Music_Volume(Music.MusicFadeVolume);
  Play_Music(game_complete ? Music.MusicComplete : level_lost ? Music.MusicGameOver : Music.MusicLevelWon, false);
}

void Pause_All_Audio() {
  Mixer* mixer = Audio_Mixer();
  if (!Options.SoundAvailable || !mixer) return;
  for (MusicHandle m : All_Music())
    if (Is_Playing(m)) Pause_Music(m);
  // The loop channel is paused only if it is playing, so the resume side finds it Paused only in
  // that case.
  if (Is_Sound_Playing(SampleTable.LoopChannel)) mixer->Pause_Channel(SampleTable.LoopChannel);
}

void Resume_All_Audio() {
  Mixer* mixer = Audio_Mixer();
  // GamePaused blocks the resume, so the player's own pause keeps the music silent when the window
  // comes back.
  if (!Music_Wanted() || Flags.GamePaused || !mixer) return;
  for (MusicHandle m : All_Music())
    if (Is_Paused(m)) Resume_Music(m);
  // Only a paused loop channel is resumed; a stopped one is not restarted.
  if (mixer->Channel_State(SampleTable.LoopChannel) == PlayState::Paused) mixer->Resume_Channel(SampleTable.LoopChannel);
}

void Pause_Playing_Music() {
  if (!Music_Wanted()) return;
  for (MusicHandle m : All_Music())
    if (Is_Playing(m)) Pause_Music(m);
}

void Resume_Level_Music() {
  if (Music_Wanted()) Resume_Music(Music.LastLevelMusic);
}
