/*
 * Wraps Cairo image surfaces: making surfaces and contexts, reading and writing single pixels by
 * converting between Cairo's premultiplied ARGB32 words and unpremultiplied bytes, pasting one
 * surface over another, and filling rectangles pixel by pixel from a callback. Every function that
 * touches pixel memory directly flushes the surface first and marks it dirty afterwards, so Cairo
 * drawing before and after sees the change. The two painters clip to the surface, but they hand
 * the callback coordinates relative to the unclipped area.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace canvas {

Surface NewSurface(int width, int height) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  return s;  // Cairo clears new image surfaces to transparent black.
}

Context NewContext(cairo_surface_t* s) { return Context(cairo_create(s)); }

int Width(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
int Height(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

namespace {

// Steps by the surface's stride, not width × 4, because rows may be padded; the ptrdiff_t cast
// keeps y × stride from overflowing int.
std::uint32_t* Row(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// Clamps to 0..1 before scaling and rounds to the nearest byte, e.g. 0.5 → 127.5 → 128.
std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Intersects r with the surface, e.g. {-5, 2, 10, 4} on a 100-wide surface gives {0, 2, 5, 4};
// with no overlap, w or h is 0 and the painters' loops do nothing.
Rect Clip(cairo_surface_t* s, Rect r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, Width(s)), y1 = std::min(r.y + r.h, Height(s));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// x and y must lie inside the surface; ColourAt clamps for callers that may stray.
Pixel GetPixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const std::uint32_t v = Row(s, y)[x];
  const std::uint8_t a = v >> 24;
  if (a == 0) return {0, 0, 0, 0};
  // Undoes premultiplication with rounding, e.g. a = 128, stored 64 → (16320 + 64) / 128 = 128.
  auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
  return {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), a};
}

void SetPixel(cairo_surface_t* s, int x, int y, Pixel p) {
  cairo_surface_flush(s);
  // Premultiplies with rounding; at a = 255 each channel is stored unchanged.
  auto pre = [&p](std::uint32_t c) { return (c * p.a + 127) / 255; };
  Row(s, y)[x] = (std::uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
  cairo_surface_mark_dirty(s);
}

art::Rgb ColourAt(cairo_surface_t* s, int x, int y) {
  const Pixel p = GetPixel(s, std::clamp(x, 0, Width(s) - 1), std::clamp(y, 0, Height(s) - 1));
  return art::FromBytes(p.r, p.g, p.b);
}

void Paste(cairo_surface_t* target, cairo_surface_t* picture, Rect at) {
  Context cr = NewContext(target);
  // SOURCE replaces the target's pixels, alpha included, instead of blending the picture over
  // them.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), picture, at.x, at.y);
  cairo_rectangle(cr.get(), at.x, at.y, at.w, at.h);
  cairo_fill(cr.get());
}

void PaintPixels(cairo_surface_t* s, Rect area, const std::function<art::Rgb(int x, int y)>& colour) {
  cairo_surface_flush(s);
  const Rect r = Clip(s, area);
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = Row(s, y);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const art::Rgb c = colour(x - area.x, y - area.y);
      // Alpha is forced to 255, so the premultiplied channels equal the plain ones.
      row[x] = 0xFF000000u | (std::uint32_t(ToByte(c.r)) << 16) | (std::uint32_t(ToByte(c.g)) << 8) | ToByte(c.b);
    }
  }
  cairo_surface_mark_dirty(s);
}

void PaintPixelsWhere(cairo_surface_t* s, Rect area, const std::function<bool(int x, int y, art::Rgb& out)>& colour) {
  cairo_surface_flush(s);
  const Rect r = Clip(s, area);
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = Row(s, y);
    for (int x = r.x; x < r.x + r.w; ++x) {
      art::Rgb c;
      // A false return leaves that pixel exactly as it was.
      if (!colour(x - area.x, y - area.y, c)) continue;
      row[x] = 0xFF000000u | (std::uint32_t(ToByte(c.r)) << 16) | (std::uint32_t(ToByte(c.g)) << 8) | ToByte(c.b);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace canvas
