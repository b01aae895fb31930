// The name field of the player and Hall of Fame dialogs: a text field of
// size 1 (151 pixels wide) that takes the characters a player name may hold,
// at most 40 of them (common/player_name.h).
#pragma once

#include <string>

// Adds the name field at (x, y) of the dialog in `slot`, empty and focused.
// Returns its index, or -1 when the slot has no free field.
int Add_Name_Field(int slot, int x, int y);
// The text of the slot's first field in use, without caret, with the spaces
// around it removed; the field first loses its focus and caret.
std::string Take_Name_Field(int slot);
