// The main menu picture (800 x 600): an illuminated page in a carved oak
// frame with the title, a castle seen through a window, heraldic shields,
// a crystal rosette and a frieze of hexes. The places where the program
// draws its buttons and the welcome text are left calm.
#pragma once

#include "canvas.h"

namespace menu {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Rectangles the program draws over the picture (x, y, w, h).
constexpr canvas::Rect kScreenButtons[5] = {
    {527, 413, 189, 53}, {441, 470, 189, 53}, {173, 470, 189, 53}, {92, 413, 189, 53}, {305, 342, 189, 53}};
constexpr canvas::Rect kLargeButtons[2] = {{49, 176, 179, 207}, {571, 176, 179, 207}};
// "Welcome" (top 286) and the player's name (top 306), centred near x 398.
constexpr canvas::Rect kWelcomeArea = {250, 280, 300, 58};

canvas::Surface Build();

}  // namespace menu
