// Buildings of the painted scenes, drawn at the size of the menu's castle
// (about 120 x 120 pixels): scale the context for other sizes. Pale
// limestone with slate roofs and a gold pennant: the "safe" white castle.
#pragma once

#include <cairo.h>

namespace scenery {

// A round tower from `top` down to `base`, lit from the left, with a
// conical roof `roof` high.
void Tower(cairo_t* cr, double cx, double base, double top, double width, double roof);

// A crenellated wall between x0 and x1.
void Wall(cairo_t* cr, double x0, double x1, double base, double top);

// A gold pennant on a pole whose top is at (x, y).
void Pennant(cairo_t* cr, double x, double y);

// Curtain wall, two towers, a keep and a gate, centred on cx, standing on
// `base`; about 120 wide and 100 high.
void Castle(cairo_t* cr, double cx, double base);

}  // namespace scenery
