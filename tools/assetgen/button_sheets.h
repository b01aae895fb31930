// Every button sheet of the game, with the captions of its rows (the role
// of each button) and where each button stands.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace buttons {

struct Screens {
  cairo_surface_t* menu;
  cairo_surface_t* game;
  cairo_surface_t* hof;
  cairo_surface_t* story;
  cairo_surface_t* progress;
};

struct Made {
  std::string file;
  std::string note;
  canvas::Surface picture;
};

std::vector<Made> AllSheets(const Screens& screens);

}  // namespace buttons
