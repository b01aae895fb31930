/*
 * Turns mouse events over dialog buttons into pictures on the window and, in the end, a result
 * bit. Groups gathers up to two button groups: the slot's form buttons, and the wide buttons of
 * slot 0 or 1, each with its own sheet and result field. A press makes one button held, moves
 * redraw it, a release turns held into clicked, and Take_Dialog_Click turns clicked into the
 * group's result. Each step reads the flags left by the step before.
 */
#include "dialogs/dialog_buttons.h"

#include <span>

#include "gfx/resources.h"
#include "dialogs/dialog_host.h"
#include "core/timing.h"

namespace {
constexpr int kPressMs = 100;
// These looks are added to n * 3 to pick a cell, so button 2 shown in its hover look is cell 8.
enum Look { Normal = 1, Hover = 2, Pressed = 3 };

struct Group {
  std::span<ButtonRecord> buttons;
  cSpriteBitmaps* sheet;
  int* result;
};

// The form buttons of `slot` and the wide buttons of `wide_slot`, as far as they exist.
int Groups(int slot, int wide_slot, Group (&out)[2]) {
  int n = 0;
  if (Valid_Dialog_Slot(slot))
    out[n++] = {Dialogs.FormButtons[std::size_t(slot)], &Resources.DialogButtons, &Dialogs.DialogResult};
  // Only slots 0 and 1 carry wide buttons; any other wide_slot, such as -1, yields the form group
  // alone.
  if (wide_slot == 0 || wide_slot == 1)
    out[n++] = {Dialogs.WideFormButtons[std::size_t(wide_slot)], &Resources.WideButtons, &Dialogs.WideResult};
  return n;
}

void Show_Look(const Group& g, std::size_t n, Look look) {
  if (!Dialog_Host.Window) return;
  const ButtonRecord& b = g.buttons[n];
  g.sheet->TransparentDraw(*Dialog_Host.Window, b.x, b.y, int(n) * 3 + look, false);
}
}  // namespace

bool In_Hit_Box(const ButtonRecord& b, int x, int y) {
  // A 139x50 button at (0, 0) answers from x 11 to 125 and from y 11 to 36.
  return x >= b.x + 11 && x <= b.x + b.width - 14 && y >= b.y + 11 && y <= b.y + b.height - 14;
}

bool Press_Dialog_Buttons(int slot, int wide_slot, int x, int y) {
  Group groups[2];
  int count = Groups(slot, wide_slot, groups);
  for (int g = 0; g < count; ++g)
    for (std::size_t n = 0; n < groups[g].buttons.size(); ++n) {
      ButtonRecord& b = groups[g].buttons[n];
      if (!b.visible || !In_Hit_Box(b, x, y)) continue;
      Show_Look(groups[g], n, Pressed);
      Dialog_Sound(kSoundButtonPress);
      // Wait pauses for 100 ms after the pressed picture is drawn, and the button becomes held
      // only after that pause.
      Wait(kPressMs, false);
      // Only the first hit counts, and form buttons are checked before wide buttons.
      b.highlighted = b.held = true;
      return true;
    }
  return false;
}

void Move_Over_Dialog_Buttons(int slot, int wide_slot, int x, int y, bool button_down) {
  Group groups[2];
  int count = Groups(slot, wide_slot, groups);
  for (int g = 0; g < count; ++g)
    for (std::size_t n = 0; n < groups[g].buttons.size(); ++n) {
      ButtonRecord& b = groups[g].buttons[n];
      if (!b.visible) continue;
      bool inside = In_Hit_Box(b, x, y);
      if (button_down) {
        // While the mouse button is down, only the held button changes, and only when the pointer
        // crosses the edge of its hit box.
        if (!b.held || inside == b.highlighted) continue;
        b.highlighted = inside;
        Show_Look(groups[g], n, inside ? Pressed : Normal);
      } else if (inside != b.highlighted) {
        b.highlighted = inside;
        Show_Look(groups[g], n, inside ? Hover : Normal);
      }
    }
}

void Release_Dialog_Buttons(int x, int y) {
  for (int slot = kDialogSlots - 1; slot >= 0; --slot) {
    Group groups[2];
    // Slots 0 and 1 also search their own wide table; slot 2 passes -1 and so has form buttons
    // only.
    int count = Groups(slot, slot <= 1 ? slot : -1, groups);
    for (int g = 0; g < count; ++g)
      for (std::size_t n = 0; n < groups[g].buttons.size(); ++n) {
        ButtonRecord& b = groups[g].buttons[n];
        if (!b.held) continue;
        // The button stops being held whether or not the release lands inside it; it is clicked
        // only when it does.
        b.clicked = In_Hit_Box(b, x, y);
        Show_Look(groups[g], n, Normal);
        b.held = false;
        b.highlighted = false;
        return;
      }
  }
}

void Take_Dialog_Click(int slot, int wide_slot) {
  Group groups[2];
  int count = Groups(slot, wide_slot, groups);
  for (int g = 0; g < count; ++g) {
    // A result not yet consumed is never overwritten, and any clicked flags stay set until the
    // result is 0 again.
    if (*groups[g].result != 0) continue;
    for (std::size_t n = 0; n < groups[g].buttons.size(); ++n) {
      ButtonRecord& b = groups[g].buttons[n];
      if (!b.clicked || !b.visible) continue;
      b.clicked = false;
      *groups[g].result = 1 << n;
      break;
    }
  }
}
