// The application icon of the desktop (menus, launchers, software centres):
// the prism crystal on a night-sky roundel in a gold ring, drawn afresh for
// every size so that the small ones keep hard, pixel-true edges.
#pragma once

#include <string>

#include "canvas.h"

namespace appicon {

// The sizes a desktop theme asks for (square, in pixels).
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

// The icon at `size` pixels, with alpha: transparent outside the roundel.
canvas::Surface Draw(int size);

// Writes every size as <folder>/<size>x<size>.png. False (with a message)
// when a file cannot be written.
bool WriteAll(const std::string& folder);

}  // namespace appicon
