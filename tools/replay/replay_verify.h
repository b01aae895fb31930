// What `brivale-replay verify` does: the replay played again through the
// game's own rules and frame code, headless, with the in-game help's hint
// choice (a replay may have hints on), and each level's re-run end printed.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "replay/replay_file.h"

// Nothing when the replay was recorded with the level and piece data of
// `folder`; otherwise the one line that says why it cannot be re-run here
// (other data, or data that cannot be read).
std::optional<std::string> Data_Refusal(const ReplayFile& replay, const std::string& folder);

// Loads the data of `folder` and re-runs every level: a line per level re-run
// on `out`, then the total or the first difference. kReplaySame or
// kReplayDiffers.
int Verify_Replay(const ReplayFile& replay, const std::string& folder, std::ostream& out);
