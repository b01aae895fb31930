// The Crystal Cauldron: an iron pot over a hearth, its brew of melted
// crystals calm, waking, boiling or splashing. Its sheet (cauldrop.bmp,
// 2 x 5 cells of 113 x 42) is copied opaque onto the game screen, so every
// cell carries the screen around the pot; cell = frame + 1, frame 9 being
// the calm picture the game screen shows.
#pragma once

#include <cairo.h>

#include "canvas.h"
#include "keyed.h"

namespace cauldron {

constexpr keyed::Grid kGrid{2, 5, 113, 42};

// Frame 0..9 with the Cauldron's rectangle at the origin: 1..3 waking, 3..5
// boiling, 6..8 splashing after a drop, 0 and 9 calm.
void Draw(cairo_t* cr, int frame);

// The sheet from the game picture without the Cauldron.
canvas::Surface Sheet(cairo_surface_t* background);

}  // namespace cauldron
