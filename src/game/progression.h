// The bookkeeping between levels, done each time the progress screen is
// composed, in this order.
#pragma once

#include <cstdint>
#include <string>

// 1. A new game (Level 0) starts at level 1.
void Progress_Start_Game();
// 2. A level score above 0 that reaches the level's best score takes over the
// record with the player's name (a tie replaces the holder). True when it did.
bool Progress_Level_Record(std::int32_t& best_score, std::string& best_name, const std::string& player_name);
// 3. The game is complete when level 36 has been won.
void Progress_Game_Completed();
// 4. A won level below 36 moves on to the next level.
void Progress_Next_Level();
// The level due after `level` was won or lost.
std::int32_t Level_After(std::int32_t level, bool won);
