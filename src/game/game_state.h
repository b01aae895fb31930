// The state of the game in progress: the current level, mode and difficulty,
// score, lives, clock and the per-level counters of the rules.
#pragma once

#include <array>
#include <cstdint>

enum GameModeCode : std::int32_t { kAdventure = 0, kArcade = 1 };
enum DifficultyCode : std::int32_t { kEasy = 0, kNormal = 1, kHard = 2 };
constexpr int kRankCount = 3;  // 0 Knight, 1 Baron, 2 Lord

struct GameState {
  std::int32_t Level = 0;  // 1..36; 0 before the first level of a new game
  std::int32_t Difficulty = kNormal;
  std::int32_t GameMode = kAdventure;
  std::int32_t Score = 0;
  std::int32_t LevelScore = 0;
  std::int32_t PendingPoints = 0;  // earned or lost, not yet counted into Score
  std::int32_t Lives = 3;
  std::int32_t TimeMinutes = 0, TimeSeconds = 0;
  bool TimeUp = false;
  bool LevelWon = false;
  std::int32_t EndStage = 0;
  bool EmptyHandedAtLoss = false;
  bool LevelFailed = false;
  bool RetryLevel = false;
  bool GameCompleted = false;  // level 36 has been won
  std::int32_t FlashingCount = 0;
  std::int32_t CauldronDrops = 0;
  bool TickActive = false;
  bool Carrying = false;       // a piece is in hand
  std::int32_t HintCooldown = 0;
  std::int32_t GameId = 0;     // random id of the game, 0..2147483646, sent with its result

  // Items and knights of the level.
  std::int32_t TreasuresLeft = 0, SpecialsLeft = 0;
  bool ShieldPlaced = false;
  std::int32_t TreasuresCollected = 0, PenaltiesCollected = 0;
  std::array<std::int32_t, kRankCount> KnightsByRank{};
  std::array<std::int32_t, kRankCount> KnightsSaved{};
};
extern GameState Game;
