// "levels.dat": 36 records of 3310 bytes, record n at (n - 1) * 3310,
// little-endian, no header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/levels.h"

constexpr std::size_t kLevelRecordSize = 3310;

// Reads records 1..36 until one is missing or unsound; what was not read
// stays zero. A stored 15 in the content layer is read as 0 (no hex). The
// answer tells whether every record was read.
bool Decode_Levels(std::span<const std::uint8_t> bytes, LevelTable& levels);

// Whether a record read for level n holds only values the game can play:
// known cell contents, item kinds 0..22, 0..9 knights a cell, 0..999 pieces a
// well, 1..15 shape classes, a colour mask the wells can draw from (before
// level 4 a plain colour when well 4 has pieces), 0 or 1 for mixed pieces,
// 0..100 percent of crystal balls, 0..99 treasures and special items of
// grades 0..8 and 0..3, a time limit of 0..99 minutes and 0..59 seconds, and
// a map moved by at most 600 pixels.
bool Level_Record_Sound(int level_number, const LevelRecord& level);
// One record in the file layout (notes cut or padded to 50 characters).
std::vector<std::uint8_t> Encode_Level_Record(const LevelRecord& level);

void Load_Levels(const std::string& path);
