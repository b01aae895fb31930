// The replays kept in the data folder's "replays" folder: the one of the game
// in progress beside each saved game, every finished game's, and the links
// from local Hall of Fame results and level records to the replay that made
// them. Files are written atomically; a damaged or missing file never stops
// the game, it only means that there is no replay to watch.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A replay to watch: its file, and the level entry to show first (the
// entries before it are played again without drawing, to reach its start).
struct KeptReplay {
  std::string path;
  std::size_t entry = 0;
};

// The replay of place `place` (0..14) of the local table of game mode `mode`.
std::optional<KeptReplay> Replay_Of_Hof_Place(int mode, int place);

// The replay of the record of level `level` (1..36) in game mode `mode`.
std::optional<KeptReplay> Replay_Of_Level_Record(int mode, int level);
