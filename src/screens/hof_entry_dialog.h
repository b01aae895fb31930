// "hall of fame": after a game over or a completed game whose score enters
// the local Hall of Fame, the player gives the name for the entry and
// chooses whether the result goes to the Internet Hall of Fame.
#pragma once

#include <string>

// The name confirmed in the dialog.
extern std::string HofEntryName;

// Text, the name field (holding the current player's name, focused) and the
// upload check box (as the UploadResult option stands).
void Compose_Hall_Of_Fame_Entry(int slot);
// OK (or Enter) with a name enters the result and writes the Hall of Fame;
// an empty name keeps the dialog open. Cancel (or Esc) enters nothing. Then
// the game goes on: after a game over to the progress map with the continue
// prompt, after a completed game to the Hall of Fame screen (or the menu when
// cancelled).
// With the box checked (or when retrying after "hof error", without asking
// again) the result is uploaded first.
void Answer_Hall_Of_Fame_Entry();

// Where the game goes once the result is settled: after a game over to the
// progress map, after a completed game to the menu when cancelled, else to
// the Hall of Fame screen.
void Leave_Hall_Of_Fame_Entry(bool cancelled);

// After a game over the player goes on from the level reached with no points
// and three lives: the level is set up again and saved, and the progress map
// will ask whether to continue it.
void Restart_After_Game_Over();
