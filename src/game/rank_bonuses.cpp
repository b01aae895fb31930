/*
 * Looks up bonus points in fixed tables indexed by rank, then difficulty; the one-argument forms
 * take the difficulty from Game.Difficulty. A difficulty outside 0..2 is clamped, and a rank
 * outside 0..2 pays 0.
 */
#include "game/rank_bonuses.h"

#include <algorithm>
#include <array>

#include "game/game_state.h"

namespace {
using ByDifficulty = std::array<std::int32_t, 3>;
// Each step up in rank or in difficulty doubles the bonus: a Baron on Normal gets 200.
constexpr std::array<ByDifficulty, 3> kRankBonus = {{{50, 100, 200}, {100, 200, 400}, {200, 400, 800}}};
// Half the rank bonus at every entry.
constexpr std::array<ByDifficulty, 3> kChainBonus = {{{25, 50, 100}, {50, 100, 200}, {100, 200, 400}}};
constexpr ByDifficulty kMultiKnightBonus = {5, 10, 20};

// A difficulty of 5 reads as Hard (2), and -1 as Easy (0).
std::size_t Difficulty_Index(int difficulty) { return std::size_t(std::clamp(difficulty, 0, 2)); }
std::int32_t From(const std::array<ByDifficulty, 3>& table, int rank, int difficulty) {
  // Rank -1, which Rank_Of_Kind gives for a collapse, pays nothing instead of reaching outside the
  // table.
  if (rank < 0 || rank > 2) return 0;
  return table[std::size_t(rank)][Difficulty_Index(difficulty)];
}
}  // namespace

std::int32_t Rank_Bonus(int rank, int difficulty) { return From(kRankBonus, rank, difficulty); }
std::int32_t Chain_Bonus(int rank, int difficulty) { return From(kChainBonus, rank, difficulty); }
std::int32_t Multi_Knight_Bonus(int difficulty) { return kMultiKnightBonus[Difficulty_Index(difficulty)]; }

std::int32_t Rank_Bonus(int rank) { return Rank_Bonus(rank, Game.Difficulty); }
std::int32_t Chain_Bonus(int rank) { return Chain_Bonus(rank, Game.Difficulty); }
std::int32_t Multi_Knight_Bonus() { return Multi_Knight_Bonus(Game.Difficulty); }
