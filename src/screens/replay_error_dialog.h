// "replay error": a replay that cannot be watched (not a readable replay,
// recorded with other level data, or one that does not play again as it was
// recorded). One line says why; OK (or Esc, or Enter) takes it away.
#pragma once

#include <string>

// The line, centred, and OK.
void Compose_Replay_Error(int slot);
void Answer_Replay_Error();

// Opens the dialog with `line` over the screen that is up.
void Tell_Replay_Error(const std::string& line);
