// The six mouse pointers: arrow, hourglass and i-beam in two sets. Set 2 is
// the full-colour one (gold and oak with shading), set 1 the plain one
// (flat colours). Every pointer has hard edges and a dark 1-pixel outline so
// it reads on light and dark backgrounds alike.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace cursors {

struct Cursor {
  std::string file;  // e.g. "pointer2.cur"
  int hotspot_x, hotspot_y;
  canvas::Surface picture;  // 32 x 32, alpha 0 or 255
};

// The arrow's tip; the game draws its own arrow at the mouse position minus
// this point, so it must stay (4, 2).
constexpr int kArrowHotX = 4, kArrowHotY = 2;

std::vector<Cursor> Build();

}  // namespace cursors
