// The pause notice: a dialog with a title and nothing else, in the top slot,
// shown while the window is away or being moved during a level.
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_windows.h"
#include "screens/dialog_flow.h"

namespace {
constexpr int kSlot = 2;
constexpr int kWidth = 400, kHeight = 200;
constexpr int kTitle = 1, kTitleY = 83;
}  // namespace

void Show_Pause_Notice(bool animated) {
  int x = 0, y = 0;
  Build_Dialog(kSlot, kWidth, kHeight, true, x, y);
  Draw_Dialog_Title(kSlot, kTitle, kTitleY);
  Show_Dialog(kSlot, animated, true);
}

void Hide_Pause_Notice() { Hide_Dialog(kSlot, true, true); }
