// Pictures drawn through a key colour. The game builds a 1-bit mask from the
// key, so every pixel of such a picture is either exactly the key or fully
// opaque; anti-aliased edges are blended here, once, over the colour the
// picture will stand on, so no fringe of the key shows anywhere.
#pragma once

#include <cairo.h>

#include <functional>

#include "art.h"
#include "canvas.h"

namespace keyed {

enum class Key { Magenta, White };

art::Rgb Colour(Key key);

// What lies under a pixel where the picture is shown (coordinates relative
// to the hardened area's top-left corner).
using Backdrop = std::function<art::Rgb(int x, int y)>;

// Turns the drawing in `area` into hard edges: pixels whose alpha reaches
// `threshold` (0..1) become opaque, their translucent part blended over the
// backdrop; all other pixels become the key. Opaque pixels are kept clear
// of the key (see ClearOfKey).
void Harden(cairo_surface_t* s, canvas::Rect area, Key key, const Backdrop& backdrop, double threshold = 0.5);
void Harden(cairo_surface_t* s, canvas::Rect area, Key key, art::Rgb backdrop, double threshold = 0.5);

// An opaque colour moved just far enough from the key: white becomes
// (254, 254, 254); a colour within a channel sum of art::kKeyMargin of
// magenta gets more green.
art::Rgb ClearOfKey(art::Rgb c, Key key);

// Applies ClearOfKey to every pixel of `area` (pictures copied opaque from
// a keyed sheet must not hold the key, or it would show as white).
void KeepClearOfKey(cairo_surface_t* s, canvas::Rect area, Key key);

// A sheet of equal cells numbered from 1, row by row.
struct Grid {
  int columns, rows, cell_w, cell_h;
  int Width() const { return columns * cell_w; }
  int Height() const { return rows * cell_h; }
  canvas::Rect Cell(int n) const {
    return {((n - 1) % columns) * cell_w, ((n - 1) / columns) * cell_h, cell_w, cell_h};
  }
};

// A new sheet filled with the key colour.
canvas::Surface NewSheet(const Grid& grid, Key key);

}  // namespace keyed
