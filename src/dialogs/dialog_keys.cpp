#include "dialogs/dialog_keys.h"

#include <algorithm>

#include "dialogs/dialog_state.h"

namespace {
bool Visible(int slot, int button) { return Dialogs.FormButtons[std::size_t(slot)][std::size_t(button)].visible; }

bool Single_Button(int slot) {
  const auto& buttons = Dialogs.FormButtons[std::size_t(slot)];
  return std::count_if(buttons.begin(), buttons.end(), [](const ButtonRecord& b) { return b.visible; }) == 1;
}

// The first of the (button, result) pairs whose button is visible; else 1
// when exactly one button is visible (the result every single button gives).
int First_Result(int slot, std::initializer_list<std::pair<int, int>> choices) {
  if (!Valid_Dialog_Slot(slot)) return 0;
  for (auto [button, result] : choices)
    if (Visible(slot, button)) return result;
  return Single_Button(slot) ? 1 : 0;
}
}  // namespace

int Escape_Result(int slot) { return First_Result(slot, {{0, 1}, {8, 256}, {13, 8192}}); }

int Enter_Result(int slot) { return First_Result(slot, {{1, 2}, {6, 64}}); }

bool Enter_Confirms(int slot) { return Enter_Result(slot) != 0; }
