// Pictures the drawing benchmarks share.
#pragma once

#include "core/surface.h"

// A 7 x 30 sheet of 40 x 34 cells, each a hexagon-ish shape on magenta.
inline Surface Cell_Sheet() {
  Surface s(280, 1020, kMagenta);
  for (int y = 0; y < 1020; ++y)
    for (int x = 0; x < 280; ++x) {
      int cx = x % 40, cy = y % 34;
      int dx = cx < 20 ? 20 - cx : cx - 19;
      int dy = cy < 17 ? 17 - cy : cy - 16;
      if (dx * 17 + dy * 10 < 20 * 17) s.At(x, y) = Rgb(x, y, (x * y) & 255);
    }
  return s;
}
