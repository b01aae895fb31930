// The text fields of the data files: names padded with spaces to a fixed
// length, Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/player_name.h"

class ByteReader;

// A name field read from a file: characters outside the name set (NULs,
// control bytes, any other letter) are dropped, then the spaces around it.
std::string Read_Name(ByteReader& reader, std::size_t length);
