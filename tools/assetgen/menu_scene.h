// The castle seen through a pointed stone window on the menu picture.
#pragma once

#include <cairo.h>

#include "canvas.h"

namespace menu {

// The window's outer box: jambs at x0 and x1, the apex of the arch at `top`,
// the sill at `bottom`.
struct Window {
  double x0, x1, top, spring, bottom;
};

// Paints the landscape and castle inside the window and its stone moulding.
void DrawWindowScene(cairo_t* cr, cairo_surface_t* s, const Window& w);

}  // namespace menu
