// What `brivale-replay upload` does: exactly what the game does with a
// finished game's result and replay. The upload form is built from the
// replay's result, sent to the server the game is set to, and, when it was
// taken, the replay's file follows.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "replay_options.h"

// Sends and prints "upload ok|failed" and "replay ok|failed" on `out`; a
// file or a setting that keeps anything from being sent is one line on `err`.
// kReplaySame (both taken), kReplayNotSent or kReplayRefused.
int Upload_Replay(const ReplayToolOptions& options, std::ostream& out, std::ostream& err);
