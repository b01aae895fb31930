// The pictures of the Crystal Wells and the knights panel:
//   cellssm.bmp  7 x 9 cells of 22 x 18 (magenta): well crystals, cell =
//                7 x style + colour; style 0 normal, 1..7 fading in (7 the
//                faintest), 8 lit under the pointer
//   crystalb.bmp 8 x 1 cells of 80 x 80 (magenta): the crystal ball hiding
//                a piece, cell 1 fully shown, 2..8 fading in (8 the
//                faintest) towards the well floor it stands on
//   knights.bmp  3 x 1 cells of 35 x 36 (magenta): Knight, Baron, Lord on
//                the knights panel
#pragma once

#include "canvas.h"
#include "keyed.h"

namespace wells {

constexpr keyed::Grid kSmallCells{7, 9, 22, 18};
constexpr keyed::Grid kBalls{8, 1, 80, 80};
constexpr keyed::Grid kKnights{3, 1, 35, 36};

canvas::Surface SmallCells();
// `game` is the game picture: the ball stands on its wells' floor.
canvas::Surface CrystalBalls(cairo_surface_t* game);
// `game` is the game picture: the icons stand on the knights panel.
canvas::Surface KnightIcons(cairo_surface_t* game);

}  // namespace wells
