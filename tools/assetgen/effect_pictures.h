// Pictures of the game's effects and the small embedded pictures:
//   goldglit.bmp 234 x 52: the sparkles, nine sizes (8, 10, 14, 14, 16, 18,
//                22, 24, 26) in slots 26 apart; the upper row holds each
//                sparkle's opacity in grey, the lower row its colour
//   welldone.bmp 283 x 48: the level-complete sign, opaque to its edges so
//                it blends the same whichever key the blend skips
//   trcolor.bmp  256 x 256 of magenta: the ground a carried piece or a
//                pop-up is composed on (larger than any of them)
//   gfailed.bmp  200 x 149: the lives left after a lost level, one life at
//                x 0 and two at x 100, on magenta
//   version.bmp  the loading screen's "Version 1.06 " in light serif on black
//   icon.bmp     64 x 64: the window icon, a crystal and a white castle
#pragma once

#include "canvas.h"

namespace effects {

constexpr int kGlitterSizes[9] = {8, 10, 14, 14, 16, 18, 22, 24, 26};

canvas::Surface Glitter();
canvas::Surface WellDone();
canvas::Surface TransparentFill();
canvas::Surface LivesLeft();
canvas::Surface Version();
canvas::Surface Icon();

}  // namespace effects
