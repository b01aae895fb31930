/*
 * Keeps the check and radio boxes of each dialog slot and of the screen, and draws them from the
 * misc picture. Each public call wraps its records in a Boxes set, either a slot's records drawn
 * on its dialog surface or the screen's records drawn on the stage. It then hands the set to the
 * shared Set_Value, Press_At or Hover_At. Presses and hovers see only the records that
 * Add_Check_Box has marked in use.
 */
#include "dialogs/check_boxes.h"

#include <span>

#include "gfx/resources.h"
#include "dialogs/dialog_atlas.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "gfx/stage.h"

namespace {
// A set of boxes and where they are drawn: a dialog slot's surface, or the
// stage for the screen's own boxes (slot -1).
struct Boxes {
  std::span<CheckBoxRecord> boxes;
  int slot;
};

Boxes Dialog_Boxes(int slot) { return {Dialogs.CheckBoxes[std::size_t(slot)], slot}; }
Boxes Screen_Boxes() { return {Dialogs.ScreenCheckBoxes, -1}; }

void Redraw(const Boxes& set, const CheckBoxRecord& b, bool toScreen) {
  using namespace dialog_atlas;
  // The atlas column follows the checked state and the row follows the hover state, so four
  // pictures cover every combination.
  int sx = b.checked ? CheckBoxCheckedX : CheckBoxUncheckedX;
  int sy = b.hover ? CheckBoxHoverY : CheckBoxPlainY;
  Surface& target = set.slot < 0 ? Stage.Picture() : Resources.DialogSurfaces[std::size_t(set.slot)].Picture();
  Blit(target, b.relX, b.relY, MiscBitmap.Picture(), sx, sy, CheckBoxSize, CheckBoxSize);
  if (!toScreen) return;
  if (set.slot < 0)
    Stage_To_Window({b.screenX, b.screenY, b.width, b.height});
  else
    Dialog_Area_To_Screen(set.slot, b.relX, b.relY, b.screenX, b.screenY, b.width, b.height);
}

void Set_Value(const Boxes& set, int index, bool value, bool toScreen) {
  if (index < 0 || index >= int(set.boxes.size())) return;
  CheckBoxRecord& chosen = set.boxes[std::size_t(index)];
  // Checking a radio box walks every radio box in use and checks only the chosen one. Unchecking a
  // radio box takes the plain path below.
  if (chosen.radio && value) {
    for (CheckBoxRecord& b : set.boxes) {
      if (!b.inUse || !b.radio) continue;
      b.checked = &b == &chosen;
      Redraw(set, b, toScreen);
    }
    return;
  }
  chosen.checked = value;
  Redraw(set, chosen, toScreen);
}

bool Inside(const CheckBoxRecord& b, int x, int y) {
  // Edges count as inside, so a box 31 wide accepts 32 columns, screenX through screenX + 31.
  return x >= b.screenX && x <= b.screenX + b.width && y >= b.screenY && y <= b.screenY + b.height;
}

bool Press_At(const Boxes& set, int x, int y) {
  for (std::size_t i = 0; i < set.boxes.size(); ++i) {
    const CheckBoxRecord& b = set.boxes[i];
    if (!b.inUse || !Inside(b, x, y)) continue;
    // Pressing the checked radio box changes nothing and ends the search, so no sound plays; the
    // first box in use under the point wins.
    if (b.radio && b.checked) return false;
    Set_Value(set, int(i), !b.checked, true);
    Dialog_Sound(kSoundCheckBox);
    return true;
  }
  return false;
}

void Hover_At(const Boxes& set, int x, int y) {
  for (CheckBoxRecord& b : set.boxes) {
    // Only boxes whose hover state differs from the pointer's position are redrawn, so moving
    // within a box draws nothing.
    if (!b.inUse || b.hover == Inside(b, x, y)) continue;
    b.hover = !b.hover;
    Redraw(set, b, true);
  }
}
}  // namespace

int Add_Check_Box(int slot, int x, int y, int width, bool radio) {
  if (!Valid_Dialog_Slot(slot)) return -1;
  const cEasySprite& sprite = Resources.DialogSprites[std::size_t(slot)];
  Boxes set = Dialog_Boxes(slot);
  for (std::size_t i = 0; i < set.boxes.size(); ++i) {
    CheckBoxRecord& b = set.boxes[i];
    if (b.inUse) continue;
    // The record is reset first, so a reused record starts unchecked and not hovered.
    b = CheckBoxRecord{};
    b.inUse = true;
    b.relX = x, b.relY = y;
    b.screenX = sprite.x + x, b.screenY = sprite.y + y;
    b.width = width;
    b.height = dialog_atlas::CheckBoxSize;
    b.radio = radio;
    Redraw(set, b, false);
    return int(i);
  }
  return -1;
}

void Draw_Check_Box(int slot, int box, bool value, bool toScreen) {
  if (Valid_Dialog_Slot(slot)) Set_Value(Dialog_Boxes(slot), box, value, toScreen);
}

bool Press_Check_Box_At(int slot, int x, int y) { return Valid_Dialog_Slot(slot) && Press_At(Dialog_Boxes(slot), x, y); }

void Hover_Check_Boxes_At(int slot, int x, int y) {
  if (Valid_Dialog_Slot(slot)) Hover_At(Dialog_Boxes(slot), x, y);
}

void Set_Value_CheckBox(int index, bool value) { Set_Value(Screen_Boxes(), index, value, true); }

bool Press_Screen_Check_Box_At(int x, int y) { return Press_At(Screen_Boxes(), x, y); }

void Hover_Screen_Check_Boxes_At(int x, int y) { Hover_At(Screen_Boxes(), x, y); }
