// The game screen (800 x 600): the map area framed in oak, the four Crystal
// Wells on the right, the panel at the foot (level, lives, score, clock,
// knights), the resting Crystal Cauldron and the board under the four game
// buttons. The second background (623 x 467) is the map area of levels
// 15..36: the far moors of Brivale, darker, with the same ledge along its foot, so
// the Cauldron's picture fits both.
#pragma once

#include "canvas.h"

namespace game {

struct Pictures {
  canvas::Surface picture;           // game.bmp, 800 x 600
  canvas::Surface second;            // game2.bmp, 623 x 467
  canvas::Surface without_cauldron;  // the picture before the Cauldron was set on it
};

Pictures Build();

}  // namespace game
