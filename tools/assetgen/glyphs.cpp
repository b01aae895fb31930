/*
 * Turns one font glyph into pixels in two stages. Render draws the glyph through Cairo into an
 * 8-bit coverage raster whose size comes from the glyph's extents. FromCoverage then thresholds
 * that coverage into hard ink pixels, each with a fill colour, and computes the visible box.
 * Outlined and Shadowed take a finished Glyph, copy it through Grown onto a raster one pixel
 * larger on every side, and add ink of a second colour around it or below it. Each stage returns a
 * new value and leaves its input as it was.
 */
#include "glyphs.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace glyphs {

Coverage Render(art::Face face, double size, unsigned long index, double embolden) {
  // A 1 x 1 surface is enough to measure the glyph's extents with the same font settings before
  // the real raster's size is known.
  canvas::Surface probe = canvas::NewSurface(1, 1);
  canvas::Context pc = canvas::NewContext(probe.get());
  art::UseFont(pc.get(), face, size);
  cairo_glyph_t glyph{index, 0, 0};
  cairo_text_extents_t e;
  cairo_glyph_extents(pc.get(), &glyph, 1, &e);

  Coverage c;
  // A fixed 3 pixels plus the stroke width rounded up; for example, embolden 1.5 gives a margin of
  // 3 + 2 = 5.
  const int margin = 3 + static_cast<int>(std::ceil(embolden));
  // Ink reaching left of the pen (negative x_bearing) pushes the origin right: x_bearing -1.3
  // floors to -2, so origin_x = margin + 2.
  c.origin_x = margin + std::max(0, -static_cast<int>(std::floor(e.x_bearing)));
  // Rows above the baseline: y_bearing -10.4 gives ceil(10.4) = 11, plus the margin.
  c.baseline = margin + std::max(0, static_cast<int>(std::ceil(-e.y_bearing)));
  c.w = c.origin_x + std::max(0, static_cast<int>(std::ceil(e.x_bearing + e.width))) + margin;
  c.h = c.baseline + std::max(0, static_cast<int>(std::ceil(e.y_bearing + e.height))) + margin;
  c.advance = e.x_advance;

  // An A8 surface stores coverage alone, so the source colour only supplies alpha.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
  cairo_t* cr = cairo_create(s);
  art::UseFont(cr, face, size);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  glyph = {index, static_cast<double>(c.origin_x), static_cast<double>(c.baseline)};
  cairo_glyph_path(cr, &glyph, 1);
  // Stroking the preserved path before filling thickens the glyph by half the line width on every
  // side, and round joins keep sharp corners from spiking.
  if (embolden > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, embolden);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // The stride can exceed the width, so rows are copied one by one into a tightly packed w x h
  // vector.
  c.a.resize(std::size_t(c.w) * c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) c.a[std::size_t(y) * c.w + x] = data[y * stride + x];
  cairo_surface_destroy(s);
  return c;
}

int Glyph::InkTop() const {
  // Scans rows from the top; an inkless glyph returns 0 here and -1 from InkBottom, so top >
  // bottom marks it as blank.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Ink(x, y)) return y - baseline;
  return 0;
}

int Glyph::InkBottom() const {
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x)
      if (Ink(x, y)) return y - baseline;
  return -1;
}

Glyph FromCoverage(const Coverage& c, int threshold, const Fill& fill, art::Rgb edge, bool text_box) {
  Glyph g;
  g.w = c.w;
  g.h = c.h;
  g.baseline = c.baseline;
  g.ink.assign(std::size_t(g.w) * g.h, false);
  g.colour.assign(std::size_t(g.w) * g.h, art::Rgb{0, 0, 0});
  // left starts past the last column and right at -1, so the first ink pixel sets both; right
  // stays -1 when no pixel reaches the threshold.
  int left = g.w, right = -1;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      const int a = c.At(x, y);
      if (a < threshold) continue;
      const std::size_t i = std::size_t(y) * g.w + x;
      g.ink[i] = true;
      // The fill is looked up by the row's offset from the baseline and mixed with edge, weighted
      // by coverage a / 255.
      g.colour[i] = art::Mix(edge, fill(y - g.baseline), a / 255.0);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  const int advance = static_cast<int>(std::lround(c.advance));
  // box_width stays 0, so Empty() is true for this glyph.
  if (right < 0 && advance <= 0) return g;  // a blank glyph: no box
  const int pen = c.origin_x;
  // Example: origin_x 4 and advance 7.6 (rounded to 8) give columns 4..11, or 4..12 for a text
  // font (box_end 13); ink in columns 3..13 widens this to box_left 3, box_end 14, box_width 11.
  int box_left = pen, box_end = pen + advance + (text_box ? 1 : 0);  // one past the last column
  if (right >= 0) {
    box_left = std::min(box_left, left);
    box_end = std::max(box_end, right + 1);
  }
  g.box_left = box_left;
  g.box_width = box_end - box_left;
  return g;
}

namespace {

// A glyph of the same box on a raster grown by `grow` pixels on every side.
Glyph Grown(const Glyph& g, int grow) {
  Glyph out;
  out.w = g.w + 2 * grow;
  out.h = g.h + 2 * grow;
  // Baseline and box_left shift by grow so they keep naming the same pixels; the box width does
  // not change.
  out.baseline = g.baseline + grow;
  out.box_left = g.box_left + grow;
  out.box_width = g.box_width;
  out.ink.assign(std::size_t(out.w) * out.h, false);
  out.colour.assign(std::size_t(out.w) * out.h, art::Rgb{0, 0, 0});
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      const std::size_t from = std::size_t(y) * g.w + x, to = std::size_t(y + grow) * out.w + x + grow;
      out.ink[to] = g.ink[from];
      out.colour[to] = g.colour[from];
    }
  return out;
}

}  // namespace

Glyph Outlined(const Glyph& g, art::Rgb colour) {
  Glyph out = Grown(g, 1);
  // Even an empty glyph comes back grown by one pixel on each side.
  if (g.Empty()) return out;
  // Neighbours are tested on an untouched copy, so ring pixels set in this pass never seed more
  // ring and the outline stays one pixel thick.
  const Glyph inner = out;
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      if (inner.Ink(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = inner.Ink(x + dx, y + dy);
      if (!near) continue;
      const std::size_t i = std::size_t(y) * out.w + x;
      out.ink[i] = true;
      out.colour[i] = colour;
    }
  out.box_left -= 1;
  out.box_width += 2;
  return out;
}

Glyph Shadowed(const Glyph& g, art::Rgb colour) {
  Glyph out = Grown(g, 1);
  if (g.Empty()) return out;
  const Glyph body = out;
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // A pixel becomes shadow when it is empty in the body and its up-left neighbour is ink,
      // which is the ink moved one step right and down; testing the copy keeps the shadow to that
      // single step.
      if (body.Ink(x, y) || !body.Ink(x - 1, y - 1)) continue;
      const std::size_t i = std::size_t(y) * out.w + x;
      out.ink[i] = true;
      out.colour[i] = colour;
    }
  out.box_width += 1;
  return out;
}

}  // namespace glyphs
