// The 36 level records read from "levels.dat".
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kLevelCount = 36;
constexpr int kNoteLength = 50;

struct LevelRecord {
  // Cells 1..257 (element 0 unused).
  std::array<std::int32_t, 258> ContentLayer{};  // initial Content and Base
  std::array<std::int32_t, 258> ItemLayer{};     // bonus item kind at level start
  std::array<std::int32_t, 258> KnightLayer{};   // knights standing on the cell at level start
  std::array<std::int32_t, 5> WellPieces{};      // wells 1..4, before scaling
  std::int32_t ShapeClasses = 0;       // classes the generator draws from, counting from class 0
  std::int32_t ColourMask = 0;         // bit c - 1: crystal colour c may appear in pieces
  std::int32_t MultiCrystalPieces = 0; // 1: pieces may mix colours
  std::int32_t CrystalBallChance = 0;  // percent
  std::int32_t Treasures = 0;
  std::int32_t TreasureGrade = 0;
  std::int32_t SpecialItems = 0;
  std::int32_t SpecialGrade = 0;
  std::int32_t TimeMinutes = 0;        // Arcade Game time limit
  std::int32_t TimeSeconds = 0;
  // Designer's notes, 50 Windows-1252 characters padded with blanks; unused by the game.
  std::string Note1, Note2, Note3;
  std::int32_t MapOffsetY = 0;         // vertical shift of the whole map, pixels

  bool operator==(const LevelRecord&) const = default;
};

// Levels 1..36 (element 0 unused).
using LevelTable = std::array<LevelRecord, kLevelCount + 1>;
extern LevelTable Levels;

constexpr bool Is_Level(int level) { return level >= 1 && level <= kLevelCount; }
