// The seven music modules under music/ and the calls that play them. Every
// call skips a zero handle (a module that failed to load) and does nothing
// without sound.
#pragma once

#include <array>
#include <string>

#include "platform/mixer.h"

struct MusicState {
  MusicHandle MusicMenu = 0;      // music/menu.xm: looped on the menu, story, Hall of Fame and progress screens
  MusicHandle MusicLevel1 = 0;    // music/bgmusic1.xm .. bgmusic3.xm: the level tunes, in rotation, once through
  MusicHandle MusicLevel2 = 0;
  MusicHandle MusicLevel3 = 0;
  MusicHandle MusicLevelWon = 0;  // music/wendra.xm: a level other than 36 won
  MusicHandle MusicComplete = 0;  // music/gamecmpl.xm: level 36 won
  MusicHandle MusicGameOver = 0;  // music/gameover.xm: a level lost
  MusicHandle LastLevelMusic = 0; // the level tune started last (0: none yet)
  int MusicFadeVolume = 0;        // the global music volume while a jingle plays
  int MenuFadeStep = 0;           // 0..100: the menu tune's own volume during the fade
};
extern MusicState Music;

// Names the seven modules of the folder (when sound is available). A module is read and opened when it is first played,
// or, from Open_Music_In_Background on, one after another on a thread of
// their own, the menu tune first. Start-up calls that once its own loading is
// done: the modules are then opened while the loading screen waits out its
// minimum time.
void Load_Music(const std::string& music_folder);
void Open_Music_In_Background();

void Play_Music(MusicHandle music, bool loop);  // from the beginning
void Stop_Music(MusicHandle music);
void Pause_Music(MusicHandle music);
void Resume_Music(MusicHandle music);
bool Is_Playing(MusicHandle music);
bool Is_Paused(MusicHandle music);
void Set_Music_Own_Volume(MusicHandle music, int volume);

std::array<MusicHandle, 3> Level_Tunes();
std::array<MusicHandle, 3> Jingles();
std::array<MusicHandle, 7> All_Music();
