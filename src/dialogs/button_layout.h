// Placing a dialog's push buttons: a row centred across the dialog or a
// column, with the gap between buttons chosen from the dialog's size.
#pragma once

#include <vector>

// One button's place, relative to the dialog.
struct ButtonPlace {
  int button = 0;
  int x = 0, y = 0;
  bool operator==(const ButtonPlace&) const = default;
};

struct ButtonPlan {
  std::vector<ButtonPlace> places;  // empty when the mask cannot be laid out
  int gap = -1;                     // the gap used (-1 when none was needed)
};

// The places of the dialog buttons chosen by `mask` (bit n = button n) on a
// width x height dialog. A row (horizontal) puts every button at y - 10,
// centred, highest button number leftmost; a column puts them at x, centred
// top to bottom. gap -1 asks for the automatic gap. At most three buttons in
// a row and four in a column are laid out.
ButtonPlan Plan_Form_Buttons(int width, int height, int y, unsigned mask, int gap, bool horizontal, int x);
// The same for the wide buttons. A row always computes its gap; a column
// starts at (x, y), lowest button number on top, and computes its gap (for
// two or three buttons) only when gap is -1. A column of more wide buttons
// than three needs a given gap: no automatic one is defined for it.
ButtonPlan Plan_Wide_Buttons(int width, int height, int y, unsigned mask, int gap, bool horizontal, int x);

// Lay the chosen buttons out on the dialog of `slot`: they become visible,
// their normal pictures are drawn on the dialog surface and their places
// become screen coordinates. The gap used is returned in `gap`.
void Layout_Form_Buttons(int slot, int y, unsigned mask, int& gap, bool horizontal, int x);
void Layout_Wide_Buttons(int slot, int y, unsigned mask, int& gap, bool horizontal, int x);
