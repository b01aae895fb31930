// The Internet table's verified results: the row's offer (the same mark as a
// local result with a replay), and the download of its replay when the row
// is clicked. The file goes to the data folder's replays folder under a name
// the game makes from the server's replay id, "internet-<id>.brivale-replay";
// a download that fails, or bytes that are no readable replay, end in the
// "replay error" dialog and nothing is played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screens/hof_replays.h"

// The offer of place `row` of mode `mode` of the Internet table: a verified
// row's (online::InternetProofs), with its player's name.
std::optional<HofReplayRow> Internet_Replay_Row(int mode, int row);

// The file an Internet replay is kept in.
std::string Internet_Replay_Path(std::int64_t replay_id);

// Fetches the replay under the connecting notice and keeps it; the replay to
// watch, or nothing after the error dialog was opened.
std::optional<KeptReplay> Download_Internet_Replay(std::int64_t replay_id);
