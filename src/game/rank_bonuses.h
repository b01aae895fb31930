// Points that depend on a knight's rank (0 Knight, 1 Baron, 2 Lord) and on
// the difficulty (0 Easy, 1 Normal, 2 Hard).
#pragma once

#include <cstdint>

constexpr std::int32_t kKnightMove = 202;  // moves of rank r have kind 202 + r

// The rank of a knight move's kind, or -1 for a collapse or a kind outside the table.
constexpr int Rank_Of_Kind(std::int32_t kind) { return kind >= 202 && kind <= 204 ? int(kind - 202) : -1; }

// Paid when a bridge to a white castle is found (shown again on arrival).
std::int32_t Rank_Bonus(int rank);
// Paid when a knight leaves a castle it reached in the same chain of moves.
std::int32_t Chain_Bonus(int rank);
// Paid per bridge through a crystal when several knights move at once.
std::int32_t Multi_Knight_Bonus();

// The same on a given difficulty (0 Easy, 1 Normal, 2 Hard).
std::int32_t Rank_Bonus(int rank, int difficulty);
std::int32_t Chain_Bonus(int rank, int difficulty);
std::int32_t Multi_Knight_Bonus(int difficulty);
