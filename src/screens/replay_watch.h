// Watching a replay in the game window: the replay's levels play on the game
// screen as they were played, through the game's own frame code (the
// ReplayRunner), with the pointer drawn where it was, the score, clock and
// knights panel live, at the speed the one who watches chooses. The
// watching screen's controls and keys are its own; a pause, the options or a
// focus loss the replay recorded only end a run, and the next run follows.
// Nothing of the player's is written meanwhile (saved games, Hall of Fame,
// settings), nothing is recorded, and the game's state is given back whole.
#pragma once

#include <cstddef>
#include <string>

#include "platform/display.h"

enum class WatchReturn { Menu, HallOfFame };

struct WatchRequest {
  std::string path;
  std::size_t entry = 0;  // the first level entry shown; those before it are played unseen
  std::string player;     // whose game it was, for the notice; empty when unknown
  WatchReturn back = WatchReturn::Menu;
};

// Watches until the last level is done or the watching is stopped, then
// opens the screen it came from. A file that cannot be watched (unreadable,
// recorded with other level data, or one that does not play again as it was
// recorded) ends in the "replay error" dialog over that screen. Called by a
// screen action with the window's input blocked, or at start-up over the menu.
void Watch_Replay(const WatchRequest& request);

// While a replay is watched the window's input and focus go here.
bool Watching_Replay();
void Watch_Input(const InputEvent& event);
// The window lost (false) or regained (true) the focus: watching pauses while
// the window is away and goes on when it is back.
void Watch_Focus(bool active);

// The file's name, for the error lines (the folders it lies in say nothing).
std::string Replay_File_Name(const std::string& path);
