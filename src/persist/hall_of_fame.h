// The local Hall of Fame: the 15 best results of each game mode and the best
// result of every level in each mode, in "hof.dat" (102 records of 64 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int kHallOfFameModes = 2;   // 0 Adventure Game, 1 Arcade Game
constexpr int kHallOfFamePlaces = 15; // position 0 is the best
constexpr int kRecordLevels = 36;
constexpr std::size_t kHallOfFameRecordSize = 64;
constexpr std::size_t kHallOfFameRecords = 102;
constexpr std::size_t kHallOfFameSize = kHallOfFameRecords * kHallOfFameRecordSize;

struct HallOfFameEntry {
  std::string Name;             // trimmed in memory, padded with spaces on disk
  std::int32_t Level = 0;       // level reached, or the level of a level record
  std::int32_t Score = 0;
  std::int32_t Difficulty = 0;  // not set in level records
  bool operator==(const HallOfFameEntry&) const = default;
};

extern std::array<std::array<HallOfFameEntry, kHallOfFamePlaces>, kHallOfFameModes> HallOfFame;
// Levels 1..36 of each mode; entry 0 is never stored.
extern std::array<std::array<HallOfFameEntry, kRecordLevels + 1>, kHallOfFameModes> LevelRecords;

std::string Hall_Of_Fame_Path();

// Reads hof.dat; a file that cannot be read leaves the tables as they are.
void Load_Hall_Of_Fame();
// Writes the 102 records; a file that cannot be written keeps its contents.
void Save_Hall_Of_Fame();
// True when Score reaches the score of some entry of the current mode's table.
bool Qualifies_For_Hall_Of_Fame();
// Puts the current game's result under `name` (trimmed) into its mode's
// table, above any equal score; the last entry drops out. The place it took
// (0 is the best), or -1 when it did not enter.
int Insert_Hall_Of_Fame(const std::string& name);
// Both tables filled with invented results, and written.
void Fill_Default_Hall_Of_Fame();
// The level record of the current mode and level takes the level score and
// PlayerName when that score is above 0 and reaches the record. True when it did.
bool Update_Level_Record();

// The tables from the bytes of a file (missing records read as zeros), and
// the bytes of the tables.
void Load_Hall_Of_Fame_Bytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Hall_Of_Fame_Bytes();
