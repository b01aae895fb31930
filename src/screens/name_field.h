// The name field of the player and Hall of Fame dialogs: a text field of
// size 1 (151 pixels wide) that takes the characters a player name may hold,
// at most 40 of them.
#pragma once

#include <string>

// The characters of a name, in Windows-1252: the letters a to z and A to Z,
// å ä ö Å Ä Ö, the digits, the hyphen, the full stop and the space.
inline const std::string kNameFieldCharacters =
    "qwertyuiop\xE5"
    "asdfghjkl\xF6\xE4zxcvbnmQWERTYUIOP\xC5"
    "ASDFGHJKL\xD6\xC4ZXCVBNM0123456789-. ";
constexpr int kNameFieldMaxLength = 40;

// Adds the name field at (x, y) of the dialog in `slot`, empty and focused.
// Returns its index, or -1 when the slot has no free field.
int Add_Name_Field(int slot, int x, int y);
// The text of the slot's first field in use, without caret, with the spaces
// around it removed; the field first loses its focus and caret.
std::string Take_Name_Field(int slot);
