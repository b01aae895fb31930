// The picture that closes a won level: the map cells vanish one by one in
// random order while big and small sparkles rise from them and the
// level-complete picture fades in and out over the map.
#pragma once

#include <array>

#include "game/board.h"

// Runs the sequence over the marked cells (cells 1..257).
void Level_Complete_Sequence(std::array<bool, kCellCount + 1>& marks);

// A sparkle of the sequence changes its size step: a small one (1..5) one
// step up when r > 0.5 (5 goes back to 1); a big one (6..9) one step in its
// direction when r > 0.8, turning at either end, so it pulses 6, 7, 8, 9, 8,
// 7, 6, 7, ... `growing` is the slot's direction.
int Next_Big_Sequence_Step(int step, bool& growing, double r);
