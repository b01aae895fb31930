// The most points each level can give, by game type and difficulty. The table
// is made at build time by brivale-level-points from the game's level and
// piece data (see game/score_bound.h for how each level's bound is worked
// out), so the server needs no game file when it runs.
#pragma once

#include <array>
#include <cstdint>

namespace hofd {

constexpr int kLevels = 36;
// [game type 0..1][difficulty 0..2][level 1..36]; element 0 of a row is 0.
using LevelPointsTable = std::array<std::array<std::array<std::int64_t, kLevels + 1>, 3>, 2>;
extern const LevelPointsTable kLevelPoints;

}  // namespace hofd
