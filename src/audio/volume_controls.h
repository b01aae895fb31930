// What the two volume bars of the options dialog do to the sound: the bars
// set the global volumes live, the music bar starts music when it passes 10,
// and the sound bar plays a looping preview of sample 16 while it is held.
// Closing the dialog keeps or undoes what the bars did. All of it needs sound
// to be available; the options' own on/off state does not matter here.
#pragma once

#include "platform/mixer.h"

constexpr std::int64_t kPreviewEndByte = 30001;

struct SoundPreviewState {
  ChannelHandle PreviewChannel = 0;  // the looping preview, 0 when none
  bool PreviewRestart = false;       // pressed again while it played
};
extern SoundPreviewState SoundPreview;

// The music was started by the music bar, or music is on (the options
// dialog sets it when it opens; the music bar sets it when it starts a tune).
extern bool MusicPlaying;

// A bar's new whole value v (1..101) sets its global volume to v - 1. The
// music bar also starts music once v passes 10 while none plays: the menu
// tune looped, or on the game screen the first level tune once through.
void Sound_Bar_Value(int value);
void Music_Bar_Value(int value, bool game_screen, bool& music_playing);

// Pressing the sound bar: above 10 the preview starts looping at the centre
// (or is marked for a restart when it plays); 10 or less stops it.
void Sound_Bar_Press(int value);
// Releasing it: the preview plays on, events processed, until it wraps to its
// start or passes byte 30001 of its data; then it stops and, when marked,
// plays once more.
void Sound_Bar_Release();

// The options dialog closed with OK (the options already hold the new
// volumes): music off stops all seven modules; music on keeps the first
// playing level tune, if any, and stops the other two.
void Options_Music_Confirmed(bool music_playing);
// Closed otherwise: music started from the dialog while music is off stops
// (menu and level tunes) and the volumes stay as the bars left them; else both
// global volumes go back to the options.
void Options_Music_Cancelled(bool music_playing);
