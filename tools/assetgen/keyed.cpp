/*
 * Forces cairo ARGB32 drawings into pictures where each pixel is either exactly the key colour or
 * fully opaque. Harden and KeepClearOfKey flush the surface, rewrite pixels in place through Row
 * within the area cut down by Clip, then mark the surface dirty so cairo sees the change; Pack
 * gives every written pixel full alpha.
 */
#include "keyed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace keyed {

namespace {

// Clamps to 0..1 first, so out-of-range channels, such as a backdrop sum above 1, become 0 or 255;
// 0.5 rounds to 128.
int Byte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

std::uint32_t Pack(art::Rgb c) {
  return 0xFF000000u | (std::uint32_t(Byte(c.r)) << 16) | (std::uint32_t(Byte(c.g)) << 8) | std::uint32_t(Byte(c.b));
}

std::uint32_t* Row(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

canvas::Rect Clip(cairo_surface_t* s, canvas::Rect r) {
  // An area partly off the surface is cut to fit; one wholly off it gets zero width or height, and
  // the loops then do nothing.
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, canvas::Width(s)), y1 = std::min(r.y + r.h, canvas::Height(s));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

art::Rgb Colour(Key key) { return key == Key::Magenta ? art::kKeyMagenta : art::kKeyWhite; }

art::Rgb ClearOfKey(art::Rgb c, Key key) {
  int r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
  if (key == Key::White) {
    if (r == 255 && g == 255 && b == 255) r = g = b = 254;
  } else {
    // The distance is a channel sum from (255, 0, 255). A colour closer than that gets just enough
    // green to reach kKeyMargin exactly, so pure magenta ends with green equal to kKeyMargin.
    const int distance = (255 - r) + g + (255 - b);
    if (distance < art::kKeyMargin) g += art::kKeyMargin - distance;
  }
  return art::FromBytes(r, g, b);
}

void Harden(cairo_surface_t* s, canvas::Rect area, Key key, const Backdrop& backdrop, double threshold) {
  cairo_surface_flush(s);
  const canvas::Rect r = Clip(s, area);
  const std::uint32_t key_pixel = Pack(Colour(key));
  // The limit is at least 1, so fully transparent pixels always become the key even when threshold
  // is 0; the default 0.5 gives 128.
  const int limit = std::max(1, Byte(threshold));
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = Row(s, y);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const std::uint32_t v = row[x];
      const int a = int(v >> 24);
      if (a < limit) {
        row[x] = key_pixel;
        continue;
      }
      // Premultiplied colour plus the backdrop showing through.
      const double k = 1.0 - a / 255.0;
      // Backdrop coordinates are relative to the unclipped area, not to the clipped r.
      const art::Rgb under = k > 0 ? backdrop(x - area.x, y - area.y) : art::Rgb{0, 0, 0};
      const art::Rgb c{((v >> 16) & 255) / 255.0 + under.r * k, ((v >> 8) & 255) / 255.0 + under.g * k,
                       (v & 255) / 255.0 + under.b * k};
      row[x] = Pack(ClearOfKey(c, key));
    }
  }
  cairo_surface_mark_dirty(s);
}

void Harden(cairo_surface_t* s, canvas::Rect area, Key key, art::Rgb backdrop, double threshold) {
  Harden(s, area, key, [backdrop](int, int) { return backdrop; }, threshold);
}

void KeepClearOfKey(cairo_surface_t* s, canvas::Rect area, Key key) {
  cairo_surface_flush(s);
  const canvas::Rect r = Clip(s, area);
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = Row(s, y);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const std::uint32_t v = row[x];
      // Alpha is ignored: each pixel is treated as opaque and written back with full alpha.
      const art::Rgb c = art::FromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255);
      row[x] = Pack(ClearOfKey(c, key));
    }
  }
  cairo_surface_mark_dirty(s);
}

canvas::Surface NewSheet(const Grid& grid, Key key) {
  canvas::Surface s = canvas::NewSurface(grid.Width(), grid.Height());
  canvas::Context cr = canvas::NewContext(s.get());
  art::SetSource(cr.get(), Colour(key));
  cairo_paint(cr.get());
  return s;
}

}  // namespace keyed
