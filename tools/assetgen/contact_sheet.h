// A review sheet: every generated picture at 1:1 under its name, screens
// put together from them as the game draws them, the pointers at 1:1 on
// light and dark grounds and magnified, and previews of how the loading
// screen and the closing curtain look in the game.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "catalogue.h"
#include "cursors.h"
#include "previews.h"

namespace contact {

struct Picture {
  std::string name;
  cairo_surface_t* surface;
};

// Every picture of `made` under its name and note, the screens put together
// from them, then the pointers.
bool Write(const std::string& path, const catalogue::Catalogue& made, const std::vector<previews::Preview>& screens,
           const std::vector<cursors::Cursor>& pointers);

}  // namespace contact
