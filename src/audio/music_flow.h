// When which music plays: the menu tune on the menu screens, the level tunes
// in rotation during levels, a jingle at each level end followed by a fade
// back to the menu tune (driven by tmrMusic), pauses while the window is away
// or the game is paused. Everything here needs sound and music on unless said
// otherwise.
#pragma once

#include "audio/music.h"

class Timer;

// Start-up: the global volumes from the options (sample volume SoundVolume - 1,
// music volume MusicVolume - 1), when sound is available.
void Apply_Option_Volumes();

// The menu: the jingles and level tunes stop; the menu tune starts looped
// from its beginning unless it already plays.
void Menu_Music();
// The Hall of Fame: the jingles stop; coming from the game or the progress
// screen, the level tunes stop and the menu tune starts.
void Hof_Music(bool from_game_or_progress);

// The level tune that follows the given one: 1 -> 2 -> 3 -> 1 (and 1 when
// none was played yet).
MusicHandle Next_Level_Music(MusicHandle last);
// Entering the game screen: the jingles and the menu tune stop, the next level
// tune starts once through and becomes LastLevelMusic.
void Level_Start_Music();
// Once per second of game time: when no jingle plays and no fade runs and the
// last level tune has ended, the next one starts.
void Level_Second_Music(bool fade_running);

// The end of a level: the level tunes stop, the menu tune starts quietly
// underneath, the global music volume rises by 20 for the jingle, and the
// jingle starts: MusicComplete when level 36 was won, MusicGameOver when the
// level was lost, MusicLevelWon otherwise. The caller enables tmrMusic after
// the closing transition.
void Level_End_Music(bool game_complete, bool level_lost);

// tmrMusic, every 50 ms: once the jingle has reached its last phrase the menu
// tune rises from 1 to 100 while the global volume sinks back, one step per
// tick; then the jingles stop and the timer ends itself. A paused jingle or a
// hidden window ends the fade at once with the menu tune at full volume.
void tmrMusic_Timer(Timer& tmrMusic, bool window_visible);

// The window loses the focus: every playing module and the Cauldron loop
// pause (sound available is enough).
void Pause_All_Audio();
// The window is back: what was paused resumes, unless the player paused the
// game (GamePaused).
void Resume_All_Audio();

// The pause button of the game screen: the playing modules pause. Closing the
// pause resumes the level tune that was playing.
void Pause_Playing_Music();
void Resume_Level_Music();
