// The values at each tap point, read from the game's state (recording) and
// written into it (playing back).
#pragma once

#include "replay/replay_file.h"
#include "replay/tap_stream.h"

// The record of `point` as the game stands now. A run start's kind, seed and
// digest are the caller's to fill in.
TapRecord Capture_Tap(TapPoint point);

// Puts a record's values where the loop reads them.
void Apply_Tap(const TapRecord& record);

// How the loop that just ended ended.
RunExit Current_Run_Exit();

// The level's end as the game stands now (ending None while it goes on);
// its frames are the caller's to count.
ReplayLevelEnd Current_Level_End();
