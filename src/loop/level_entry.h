// The changes to the rules' state that put a level on the board, shared by
// the game screen and by replays, so a re-run starts each level exactly as
// the game did.
#pragma once

// The per-game counters and flags and the run-time tables back to their
// start; level, mode, difficulty and the game's id stay. Done before a saved
// game is read, so what the file does not hold starts from zero.
void Clear_Game_Counters();

// A saved game is continued: what lives only in memory while a game is
// played (the shield placed in this level, the hint pause, the rotation
// hint's progress, the Cauldron's boil, the piece in hand) starts afresh, so
// a game continued in the same session plays as one continued after a restart.
void Forget_Session_Extras();

// A level set up to be played from its start.
void Set_Up_Level_State();

// A saved level back on the board: the wells show their pieces appearing
// again and the cells take their places.
void Resume_Saved_Level_State();
