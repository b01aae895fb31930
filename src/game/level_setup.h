// Putting the current level on the map, scaled by mode and difficulty.
#pragma once

#include <cstdint>

// Sets up level `Level` for play: clears the map and the run-time tables,
// resets the per-level counters, lays out the level's cells, knights and
// items, fills the wells and places the cells on the screen.
void Reset_Level();

// The part of the set-up that forgets the last level: the map and the
// run-time tables emptied, the per-level counters and flags back to their
// start (the clock, hints, wells and item counts are left as they are).
void Clear_Level();

// The scalings by mode and difficulty, each a count rounded down.
double Well_Stock_Factor(int level, int game_mode, int difficulty);
std::int32_t Scaled_Time_Minutes(std::int32_t minutes, int difficulty);
std::int32_t Scaled_Treasures(std::int32_t treasures, int difficulty);

// The Arcade Game's bonus for a won level: 5 points per second and 300 per
// minute left on the clock.
std::int32_t Time_Bonus(std::int32_t minutes, std::int32_t seconds);
