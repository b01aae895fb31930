// The eight pages of "how to play" (help1.bmp .. help8.bmp, 522 x 318, shown
// in the help dialog at its (54, 87)): each a parchment card with a title,
// a few lines of ink and pictures made of the game's own pieces.
//   1 the quest          2 the Crystal Wells    3 bridges
//   4 colours and hexes  5 treasures and perils 6 the Cauldron, flashing
//   crystals and crystal balls                  7 knights and ranks
//   8 the two games, lives and the clock
#pragma once

#include <vector>

#include "canvas.h"

namespace help {

constexpr int kWidth = 522, kHeight = 318;

// `cells` is the map cell sheet, `small` the well crystals, `knights` the
// panel icons, `misc` the misc atlas; the pages show pieces of them.
std::vector<canvas::Surface> Pages(cairo_surface_t* cells, cairo_surface_t* small, cairo_surface_t* knights,
                                   cairo_surface_t* misc, cairo_surface_t* balls);

}  // namespace help
