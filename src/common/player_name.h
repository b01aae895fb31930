// The rule for a player's name, kept by the name field, the player table,
// the Hall of Fame files and the Hall of Fame server alike. Names are
// Windows-1252 text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most characters a name holds (also the width of a name in the files).
constexpr std::size_t kPlayerNameLength = 40;

// Every character a name may hold, in the order of the keyboard's rows: the
// letters a to z and A to Z, å ä ö Å Ä Ö, the digits, the hyphen, the full
// stop and the space.
inline constexpr std::string_view kNameCharacters =
    "qwertyuiop\xE5"
    "asdfghjkl\xF6\xE4zxcvbnmQWERTYUIOP\xC5"
    "ASDFGHJKL\xD6\xC4ZXCVBNM0123456789-. ";

bool Is_Name_Character(char c);

// The text without the spaces around it.
std::string Trim_Spaces(std::string_view text);

// Whether a name, already trimmed, is one a player can type: not empty, at
// most kPlayerNameLength characters, each one of kNameCharacters.
bool Valid_Name(std::string_view trimmed_name);
