// A replay played again headless, as `brivale-replay verify` and the Hall of
// Fame server's verifier both do it: the level and piece data loaded into a
// fresh game state first (every file is read there), then each level re-run
// through the game's own frame code with no window, no sound and no file
// touched. The in-game help's hint choice belongs to the screens, above this
// folder: the caller hands its hooks in.
#pragma once

#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "replay/replay_runner.h"

// Resets the game state and loads levels.dat, pieces1.dat and pieces2.dat of
// `folder`, sound off.
void Load_Rerun_Data(const std::string& folder);

struct RerunReport {
  bool same = false;  // every recorded point and the game's result matched
  std::vector<LevelOutcome> outcomes;  // each level re-run, in order
  std::string difference;  // the first difference, "level L (entry E), frame F: ..."
  // The re-run's last level ended the game: level 36 won, or the last life lost.
  bool game_ended = false;
};

// Re-runs every level of `replay` on the data Load_Rerun_Data loaded, then
// checks the game's result against the replay's.
RerunReport Rerun_Replay(const ReplayFile& replay, void (*select_hint)(), void (*serve_hint_bubble)());
