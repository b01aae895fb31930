// The digest of the level and piece data a game is played with: levels.dat,
// pieces1.dat and pieces2.dat of a program folder, each with its length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Nothing when a file cannot be read.
std::optional<std::uint64_t> Game_Data_Digest(const std::string& folder);
