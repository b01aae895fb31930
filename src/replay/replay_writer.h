// Packing a replay takes a moment that grows with the game (a long game's
// replay is some milliseconds a level), and the game saves its replay at the
// start of every level. So the store hands the files it writes to a writer
// that packs and writes them beside the game, one at a time, in the order
// they were handed over. Each file is written atomically; one that cannot be
// written is removed, so that no older contents stay under its name.
#pragma once

#include <string>

#include "replay/replay_file.h"

// Waits for the file handed over before, then starts writing this one.
void Write_Replay_Later(const std::string& path, ReplayFile replay);

// Waits until every file handed over is written (or failed). True when one
// was written since the last call.
bool Finish_Replay_Writing();
