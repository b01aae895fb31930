// Drawing surfaces: Cairo image surfaces owned by value, and per-pixel
// painting for noise textures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "art.h"

namespace canvas {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Point {
  int x = 0, y = 0;
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A new ARGB32 surface, fully transparent.
Surface NewSurface(int width, int height);
Context NewContext(cairo_surface_t* s);

int Width(cairo_surface_t* s);
int Height(cairo_surface_t* s);

// Pixel access in unpremultiplied 8-bit channels. Call cairo_surface_flush
// before reading and cairo_surface_mark_dirty after writing (both helpers
// below do it for you).
struct Pixel {
  std::uint8_t r, g, b, a;
};
Pixel GetPixel(cairo_surface_t* s, int x, int y);
void SetPixel(cairo_surface_t* s, int x, int y, Pixel p);

// The colour at (x, y), clamped to the surface (alpha ignored).
art::Rgb ColourAt(cairo_surface_t* s, int x, int y);

// Copies the whole of `picture` into `target` at the top-left of `at`,
// replacing what was there (alpha included).
void Paste(cairo_surface_t* target, cairo_surface_t* picture, Rect at);

// Fills `area` with opaque colours computed per pixel; the function gets
// coordinates relative to the area's top-left corner.
void PaintPixels(cairo_surface_t* s, Rect area, const std::function<art::Rgb(int x, int y)>& colour);

// Like PaintPixels, but only where `colour` returns true (it writes the
// colour through its last argument); other pixels keep what they had.
void PaintPixelsWhere(cairo_surface_t* s, Rect area, const std::function<bool(int x, int y, art::Rgb& out)>& colour);

}  // namespace canvas
