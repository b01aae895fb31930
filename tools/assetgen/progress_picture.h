// The progress map (800 x 600): a hand-drawn map of the realm in an oak
// frame, the road winding inwards through the places of the 36 levels to
// the lake at its heart, a banner for the headers, a ledger for the player's
// scores and a box for the level's best score. Every picture the game
// copies onto this screen (markers, milestones, headers, decorations) is
// cut from this picture first, so it fits without a seam.
#pragma once

#include "canvas.h"
#include "keyed.h"

namespace progress {

canvas::Surface Build();

// progrtra.bmp: 6 x 5 cells of 20 x 20 (white key, copied opaque): the
// waypoint seals of the levels between the milestones, in road order.
constexpr keyed::Grid kMarkerGrid{6, 5, 20, 20};
canvas::Surface Markers(cairo_surface_t* map);

// lvlprani.bmp: 7 x 3 cells of 36 x 36 (white key, copied opaque): the
// three decorations of the map glittering in phases 1..7.
constexpr keyed::Grid kDecorationGrid{7, 3, 36, 36};
canvas::Surface Decorations(cairo_surface_t* map);

// The banner the headers are written on (kBanner), drawn where it lies on
// the map.
void Banner(cairo_t* cr);

// A seal of the road (a finished level), centred on (cx, cy).
void Seal(cairo_t* cr, double cx, double cy);

}  // namespace progress
