// Screens put together from the files just written, with the game's own
// picture classes and fonts and at the places the game uses: the menu, a
// level in play, the progress map, the Hall of Fame, the story and two
// dialogs. They show how the pieces meet, for review.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace previews {

struct Preview {
  std::string name;
  canvas::Surface picture;
};

std::vector<Preview> Build(const std::string& images_folder, const std::string& embedded_folder);

}  // namespace previews
