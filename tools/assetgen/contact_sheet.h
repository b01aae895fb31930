// A review sheet: every generated picture at 1:1 under its name, the
// pointers at 1:1 on light and dark grounds and magnified, and previews of
// how the loading screen and the closing curtain look in the game.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "cursors.h"

namespace contact {

struct Picture {
  std::string name;
  cairo_surface_t* surface;
};

// `misc` is the misc atlas (for the loading and curtain previews).
bool Write(const std::string& path, const std::vector<Picture>& pictures, cairo_surface_t* misc,
           const std::vector<cursors::Cursor>& pointers);

}  // namespace contact
