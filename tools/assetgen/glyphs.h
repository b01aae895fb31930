// Glyphs of the bitmap fonts: a character rendered by FreeType through
// Cairo into coverage, then turned into hard-edged coloured pixels with a
// visible box (the width the game advances by).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "art.h"

namespace glyphs {

// Coverage 0..255 of one glyph on the pixel grid; the pen sits on the pixel
// boundary left of column `origin_x`, the baseline under row `baseline - 1`.
struct Coverage {
  int w = 0, h = 0;
  int origin_x = 0, baseline = 0;
  double advance = 0;
  std::vector<std::uint8_t> a;
  int At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[std::size_t(y) * w + x]; }
};

// Renders glyph `index` of `face` at `size` pixels; `embolden` strokes the
// outline with that width (0: the plain weight).
Coverage Render(art::Face face, double size, unsigned long index, double embolden = 0);

// A hard-edged glyph: opaque pixels and empty ones. The visible box is
// columns box_left .. box_left + box_width - 1; `baseline` is its row.
struct Glyph {
  int w = 0, h = 0;
  int baseline = 0;
  int box_left = 0, box_width = 0;
  std::vector<bool> ink;
  std::vector<art::Rgb> colour;
  bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[std::size_t(y) * w + x]; }
  bool Empty() const { return box_width == 0; }
  // Topmost and bottommost ink rows relative to the baseline (top < 0).
  int InkTop() const;
  int InkBottom() const;
};

// Fill colour of a glyph pixel, from its row relative to the baseline.
using Fill = std::function<art::Rgb(int row_from_baseline)>;

// The pixels whose coverage reaches `threshold` (0..255) become ink, their
// colour the fill blended over `edge` by coverage. The box runs from the
// pen over the advance (rounded), widened to take in all ink; text fonts
// take one column more, since their glyphs overlap by one.
Glyph FromCoverage(const Coverage& c, int threshold, const Fill& fill, art::Rgb edge, bool text_box);

// A 1-pixel ring in `colour` around the ink (8 neighbours); the box grows
// by one column on each side.
Glyph Outlined(const Glyph& g, art::Rgb colour);

// A copy of the ink one pixel right and down, in `colour`, under the glyph;
// the box grows by one column on the right.
Glyph Shadowed(const Glyph& g, art::Rgb colour);

}  // namespace glyphs
