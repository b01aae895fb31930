// What `brivale-replay info` prints: the replay's header, then one line per
// level with its seed, the score and lives it starts with (read from its
// start state), its recorded end, its frames and its sizes in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/replay_file.h"

// `our_digest` is the digest of this game's level data (nothing when it
// cannot be read). Reads each level's start state into the game's globals.
std::string Replay_Info(const ReplayFile& replay, std::optional<std::uint64_t> our_digest);
