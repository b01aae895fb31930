// The text fields of the data files: names padded with spaces to a fixed
// length, Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ByteReader;

// Every character a player name may hold: the letters a to z and A to Z,
// å ä ö Å Ä Ö, the digits, the hyphen, the full stop and the space.
bool Is_Name_Character(char c);

// The text without the spaces around it.
std::string Trim_Spaces(std::string_view text);

// A name field read from a file: characters outside the name set (NULs,
// control bytes, any other letter) are dropped, then the spaces around it.
std::string Read_Name(ByteReader& reader, std::size_t length);
