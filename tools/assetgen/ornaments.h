// Larger ornaments shared by the screen pictures: the carved oak frame,
// heraldic shields, gilded rules and marginal vines.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "art.h"
#include "canvas.h"

namespace ornaments {

// Widths of a frame's four sides.
struct Bands {
  int left, top, right, bottom;
};

// The colour of a carved oak frame of size w x h at (x, y): grain along each
// side, a rounded profile lit from the top left, a carved groove, mitred
// corners and a gold fillet on the inner edge. False inside the frame.
// `along_shift` moves the grain along every side (to match tiled pieces).
bool OakFramePixel(int x, int y, int w, int h, Bands bands, std::uint32_t seed, art::Rgb& out,
                   double along_shift = 0);

// Paints that frame just inside `outer`, leaving the inside untouched.
void OakFrame(cairo_surface_t* s, canvas::Rect outer, int band, std::uint32_t seed);
void OakFrame(cairo_surface_t* s, canvas::Rect outer, Bands bands, std::uint32_t seed);

// Gold bosses set with a gem at the four corners of the frame and along
// its sides every `spacing` pixels (0: corners only).
void FrameBosses(cairo_t* cr, canvas::Rect outer, int band, int spacing, art::Rgb gem);

// A heater shield centred on (cx, cy), w wide: gold rim, `field` colour,
// drawn with its outline and a sheen from the top left.
void Shield(cairo_t* cr, double cx, double cy, double w, art::Rgb field);

// A horizontal gilded rule from x0 to x1 with a lozenge in the middle and
// curled ends.
void GildedRule(cairo_t* cr, double x0, double x1, double y);

// An ink vine with gold berries along a straight run from (x0, y0) to
// (x1, y1), leaves alternating sides; `seed` varies the leaves.
void Vine(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t seed);

}  // namespace ornaments
