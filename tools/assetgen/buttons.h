// Button sheets: 3 columns (normal, lit under the pointer, pressed) and one
// row per button, cell = button size, white key. Each button is an oak
// plaque with a gold caption in small capitals; pressed, it darkens and
// its caption moves one pixel down and right. Screen buttons are blended
// at their edges over the very pixels of the screen they stand on.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace buttons {

struct Row {
  std::string caption;  // empty: an unused row, left as key
  canvas::Point place;  // where the button stands on its screen
};

struct Plan {
  std::string file;
  int cell_w, cell_h;
  std::vector<Row> rows;
  cairo_surface_t* screen;  // the screen picture; null for dialog buttons (on the dialog's parchment)
  // How far the plaque's middle lies right (+) or left (-) of the cell's
  // middle, for buttons whose cell the game places off the middle of what
  // they should look centred on. The plaque narrows to stay in the cell.
  double shift = 0;
};

canvas::Surface Sheet(const Plan& plan);

// mnubtn2.bmp: the menu's two large picture buttons (179 x 207), row 0 the
// Arcade Game (an hourglass among crystals), row 1 the Adventure Game (a
// knight before a castle).
canvas::Surface LargeMenuButtons(cairo_surface_t* menu);

// Lays out `text` in EB Garamond small capitals as a path starting at
// (x, baseline); returns its advance.
double SmallCapsPath(cairo_t* cr, const std::string& text, double x, double baseline, double size);
double SmallCapsWidth(const std::string& text, double size);

// Gold small capitals with a dark outline and shadow, centred on cx: the
// lettering of buttons and titles. Lit is brighter; pressed sits one pixel
// lower and further right.
enum class Look { Normal, Lit, Pressed };
void Caption(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Look look = Look::Normal);

}  // namespace buttons
