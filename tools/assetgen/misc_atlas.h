// The misc picture atlas: every small picture the game copies out of one
// embedded picture (dialog frame pieces, check boxes, lives, progress
// headers, milestones, hint pictures, loading word and indicator, and the
// curtain column of the closing transition).
#pragma once

#include <span>

#include "canvas.h"

namespace misc {

constexpr int kWidth = 574;
constexpr int kHeight = 737;

// The screen pictures some regions are copied onto (headers, milestones
// and the compass on the progress map, the no-clock sign on the game
// panel): such a region starts from that picture's own pixels at its place.
struct Sources {
  cairo_surface_t* progress = nullptr;
  cairo_surface_t* game = nullptr;
};

// Where a region is drawn: the atlas surface and a context already moved to
// the region's top-left corner and clipped to it.
struct Target {
  cairo_t* cr;
  cairo_surface_t* surface;
  canvas::Rect rect;
  const Sources* sources;
};

// Fills the region with `picture`'s pixels from (x, y) on.
void CopyFrom(const Target& t, cairo_surface_t* picture, int x, int y);

struct Region {
  const char* name;
  canvas::Rect rect;
  void (*draw)(const Target&);  // null: pixels owned by an overlapping region
};

// Every named rectangle of the atlas, in drawing order (a later region wins
// where two overlap).
std::span<const Region> Regions();
const Region* Find(const char* name);

// Draws the whole atlas: black outside the named regions.
canvas::Surface Build(const Sources& sources);

}  // namespace misc
