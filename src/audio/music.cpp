/*
 * Registers the seven modules with the mixer, each with a loader that reads its file when the
 * mixer calls it. The play, stop, pause, volume and state calls are passed on to the mixer only
 * while sound is available. The three array helpers group the handles so the flow code can loop
 * over them.
 */
#include "audio/music.h"

#include "core/app_state.h"
#include "audio/audio_library.h"
#include "platform/files.h"

MusicState Music;

namespace {
// The byte limit given to Read_File: 16 << 20 = 16 MiB.
constexpr std::size_t kMaxModuleBytes = 16u << 20;

// The mixer when sound is available (every music call is skipped otherwise).
Mixer* Sound() { return Options.SoundAvailable ? Audio_Mixer() : nullptr; }
}  // namespace

void Load_Music(const std::string& music_folder) {
  if (!Sound()) return;
  const std::pair<MusicHandle*, const char*> files[] = {
      {&Music.MusicMenu, "menu.xm"},         {&Music.MusicLevel1, "bgmusic1.xm"}, {&Music.MusicLevel2, "bgmusic2.xm"},
      {&Music.MusicLevel3, "bgmusic3.xm"},   {&Music.MusicLevelWon, "wendra.xm"}, {&Music.MusicComplete, "gamecmpl.xm"},
      {&Music.MusicGameOver, "gameover.xm"},
  };
  Mixer* mixer = Audio_Mixer();
  // Each handle receives the value Add_Module returns, in the table's order.
  for (const auto& [handle, file] : files) {
    const std::string path = music_folder + "/" + file;
    *handle = mixer->Add_Module(
        [path] { return Read_File(path, kMaxModuleBytes).value_or(std::vector<std::uint8_t>{}); });
  }
}

void Open_Music_In_Background() {
  if (Mixer* m = Sound()) m->Open_Waiting_Modules();
}

void Play_Music(MusicHandle music, bool loop) {
  if (Mixer* m = Sound()) m->Play_Module(music, loop);
}
void Stop_Music(MusicHandle music) {
  if (Mixer* m = Sound()) m->Stop_Module(music);
}
void Pause_Music(MusicHandle music) {
  if (Mixer* m = Sound()) m->Pause_Module(music);
}
void Resume_Music(MusicHandle music) {
  if (Mixer* m = Sound()) m->Resume_Module(music);
}
bool Is_Playing(MusicHandle music) {
  Mixer* m = Sound();
  // Without sound, both state queries answer false, so the flow code treats every module as
  // stopped and not paused.
  return m && m->Module_State(music) == PlayState::Playing;
}
bool Is_Paused(MusicHandle music) {
  Mixer* m = Sound();
  return m && m->Module_State(music) == PlayState::Paused;
}
void Set_Music_Own_Volume(MusicHandle music, int volume) {
  if (Mixer* m = Sound()) m->Set_Module_Volume(music, volume);
}

std::array<MusicHandle, 3> Level_Tunes() { return {Music.MusicLevel1, Music.MusicLevel2, Music.MusicLevel3}; }
std::array<MusicHandle, 3> Jingles() { return {Music.MusicLevelWon, Music.MusicComplete, Music.MusicGameOver}; }
std::array<MusicHandle, 7> All_Music() {
  return {Music.MusicMenu,     Music.MusicLevel1,   Music.MusicLevel2,  Music.MusicLevel3,
          Music.MusicLevelWon, Music.MusicComplete, Music.MusicGameOver};
}
