#include "app/dialog_drag.h"

#include "gfx/resources.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/scroll_bars.h"
#include "platform/display.h"

DialogDragState DialogDrag;

namespace {
constexpr int kFrameBand = 28;  // the frame: this far in from every side
constexpr int kMinimumHold = 10;

cEasySprite& Sprite(int slot) { return Resources.DialogSprites[std::size_t(slot)]; }

// One axis of a drag. A dialog pushed against an edge stops there while the
// pointer goes on; the grab point slides along so that, when the pointer
// turns back, the dialog follows at once holding the point now under the
// pointer (never closer than 10 pixels to either end of the dialog).
int Follow(int pointer, int& grab, int current, int size, int limit) {
  int to = pointer - grab;
  if (to < 0) {
    grab = pointer;
    to = 0;
    if (grab < kMinimumHold) grab = kMinimumHold;
  }
  if (to > limit - size) {
    grab = pointer - current;
    to = limit - size;
    if (grab > size - kMinimumHold) grab = size - kMinimumHold;
  }
  return to;
}

void Shift_Controls(int slot, int dx, int dy) {
  const std::size_t s = std::size_t(slot);
  for (ButtonRecord& b : Dialogs.FormButtons[s])
    if (b.visible) b.x += dx, b.y += dy;
  for (ButtonRecord& b : Dialogs.WideFormButtons[s])
    if (b.visible) b.x += dx, b.y += dy;
  for (TextFieldRecord& f : Dialogs.TextFields[s])
    if (f.inUse) f.screenX += dx, f.screenY += dy;
  for (CheckBoxRecord& c : Dialogs.CheckBoxes[s])
    if (c.inUse) c.screenX += dx, c.screenY += dy;
  for (ScrollbarRecord& bar : Scrollbar_State.Scrollbars[s])
    if (bar.inUse) bar.screenX += dx, bar.screenY += dy;
}
}  // namespace

bool Start_Dialog_Drag(int slot, int x, int y) {
  if (!Valid_Dialog_Slot(slot) || Dialogs.DialogDragging[std::size_t(slot)]) return false;
  const cEasySprite& s = Sprite(slot);
  if (!s.active) return false;
  const int w = s.Width(), h = s.Height();
  bool in_dialog = x >= s.x && x < s.x + w && y >= s.y && y < s.y + h;
  bool in_interior = x >= s.x + kFrameBand && x < s.x + w - kFrameBand && y >= s.y + kFrameBand &&
                     y < s.y + h - kFrameBand;
  if (!in_dialog || in_interior) return false;
  DialogDrag.GrabX = x - s.x;
  DialogDrag.GrabY = y - s.y;
  DialogDrag.DragStartX = s.x;
  DialogDrag.DragStartY = s.y;
  Dialogs.DialogDragging[std::size_t(slot)] = true;
  return true;
}

bool Drag_Dialog(int x, int y) {
  for (int slot = kDialogSlots - 1; slot >= 0; --slot) {
    if (!Dialogs.DialogDragging[std::size_t(slot)]) continue;
    const cEasySprite& s = Sprite(slot);
    int to_x = Follow(x, DialogDrag.GrabX, s.x, s.Width(), kWindowWidth);
    int to_y = Follow(y, DialogDrag.GrabY, s.y, s.Height(), kWindowHeight);
    if (to_x != s.x || to_y != s.y) Move_Dialog(slot, to_x, to_y);
    return true;
  }
  return false;
}

bool End_Dialog_Drag() {
  for (int slot = kDialogSlots - 1; slot >= 0; --slot) {
    if (!Dialogs.DialogDragging[std::size_t(slot)]) continue;
    Dialogs.DialogDragging[std::size_t(slot)] = false;
    const cEasySprite& s = Sprite(slot);
    Shift_Controls(slot, s.x - DialogDrag.DragStartX, s.y - DialogDrag.DragStartY);
    return true;
  }
  return false;
}

bool Dialog_Being_Dragged() {
  for (bool dragging : Dialogs.DialogDragging)
    if (dragging) return true;
  return false;
}
