// "levels.dat": 36 records of 3310 bytes, record n at (n - 1) * 3310,
// little-endian, no header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/levels.h"

constexpr std::size_t kLevelRecordSize = 3310;

// Reads records 1..36 until one is missing; what was not read stays zero.
// A stored 15 in the content layer is read as 0 (no hex). The answer tells
// whether every record was read.
bool Decode_Levels(std::span<const std::uint8_t> bytes, LevelTable& levels);
// One record in the file layout (notes cut or padded to 50 characters).
std::vector<std::uint8_t> Encode_Level_Record(const LevelRecord& level);

void Load_Levels(const std::string& path);
