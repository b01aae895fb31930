#include "dialogs/button_layout.h"

#include <algorithm>
#include <span>

#include "gfx/resources.h"
#include "common/conventions.h"
#include "dialogs/dialog_state.h"

namespace {
constexpr int kHeight = kDialogButtonHeight;
constexpr int kMargin = 80;  // room the automatic gap leaves around a group

// The chosen button numbers, highest first.
std::vector<int> Chosen(unsigned mask, int count) {
  std::vector<int> list;
  for (int n = count - 1; n >= 0; --n)
    if (mask & (1u << n)) list.push_back(n);
  return list;
}

// An automatic gap below 10 becomes `below` (20 for two buttons, 10 for
// more); one above `above` becomes `above`.
int Limit_Gap(int gap, int below, int above) {
  if (gap < 10) return below;
  return gap > above ? above : gap;
}

// The automatic gap of n buttons of `size` along `length`.
int Automatic_Gap(int length, int n, int size, int above) {
  int gap = int(Round_Div(length - n * size - kMargin, n));
  return Limit_Gap(gap, n == 2 ? 20 : 10, above);
}

// Centred start of n buttons of `size` with `gaps` gaps between them.
int Centred_Start(int length, int n, int size, int gaps, int gap) {
  return int(Round_Div(length - gaps * gap - n * size, 2));
}

ButtonPlan Place_Row(const std::vector<int>& list, int width, int y, int gap, int size) {
  ButtonPlan plan;
  int n = int(list.size());
  if (n > 3) return plan;
  plan.gap = gap;
  int x = Centred_Start(width, n, size, n - 1, n > 1 ? gap : 0);
  for (int button : list) {
    plan.places.push_back({button, x, y - 10});
    x += gap + size;
  }
  return plan;
}

ButtonPlan Place_Column(const std::vector<int>& list, int x, int y, int gap) {
  ButtonPlan plan;
  plan.gap = gap;
  for (int button : list) {
    plan.places.push_back({button, x, y});
    y += gap + kHeight;
  }
  return plan;
}
}  // namespace

ButtonPlan Plan_Form_Buttons(int width, int height, int y, unsigned mask, int gap, bool horizontal, int x) {
  std::vector<int> list = Chosen(mask, kFormButtons);
  int n = int(list.size());
  if (n == 0) return {};
  if (horizontal) {
    if (gap == -1 && n > 1 && n <= 3) gap = Automatic_Gap(width, n, kDialogButtonWidth, 30);
    return Place_Row(list, width, y, gap, kDialogButtonWidth);
  }
  if (n > 4) return {};
  if (n == 4) std::swap(list[0], list[2]);  // third-highest, second-highest, highest, lowest
  if (gap == -1 && n > 1) gap = Automatic_Gap(height, n, kHeight, n == 2 ? 30 : 20);
  // Four buttons are centred as if they had two gaps between them.
  int gaps = n == 4 ? 2 : n - 1;
  return Place_Column(list, x, Centred_Start(height, n, kHeight, gaps, n > 1 ? gap : 0), gap);
}

ButtonPlan Plan_Wide_Buttons(int width, int height, int y, unsigned mask, int gap, bool horizontal, int x) {
  std::vector<int> list = Chosen(mask, kWideFormButtons);
  int n = int(list.size());
  if (n == 0) return {};
  if (horizontal) {
    if (n > 3) return {};
    gap = n > 1 ? Automatic_Gap(width, n, kWideButtonWidth, 30) : gap;
    return Place_Row(list, width, y, gap, kWideButtonWidth);
  }
  std::reverse(list.begin(), list.end());  // lowest number on top
  if (gap == -1 && n > 1) {
    if (n > 3) return {};
    gap = Automatic_Gap(height, n, kHeight, n == 2 ? 30 : 20);
  }
  return Place_Column(list, x, y, gap);
}

namespace {
void Lay_Out(int slot, const ButtonPlan& plan, std::span<ButtonRecord> buttons, cSpriteBitmaps& sheet) {
  Surface& surface = Resources.DialogSurfaces[slot].Picture();
  const cEasySprite& sprite = Resources.DialogSprites[slot];
  for (const ButtonPlace& place : plan.places) {
    ButtonRecord& b = buttons[std::size_t(place.button)];
    // A fresh layout starts with no press or click left over from an
    // earlier dialog of the slot.
    b.highlighted = b.held = b.clicked = false;
    b.visible = true;
    int cell = place.button * 3 + 1;
    if (sheet.Valid_Cell(cell)) sheet.TransparentDraw(surface, place.x, place.y, cell, false);
    b.x = place.x + sprite.x;
    b.y = place.y + sprite.y;
  }
}

int Slot_Width(int slot) { return Resources.DialogSurfaces[slot].Width(); }
int Slot_Height(int slot) { return Resources.DialogSurfaces[slot].Height(); }
}  // namespace

namespace {
using Planner = ButtonPlan (*)(int, int, int, unsigned, int, bool, int);

void Layout(Planner plan_for, std::span<ButtonRecord> buttons, cSpriteBitmaps& sheet, int slot, int y, unsigned mask,
            int& gap, bool horizontal, int x) {
  if (!Valid_Dialog_Slot(slot)) return;
  ButtonPlan plan = plan_for(Slot_Width(slot), Slot_Height(slot), y, mask, gap, horizontal, x);
  if (plan.places.empty()) return;
  gap = plan.gap;
  Lay_Out(slot, plan, buttons, sheet);
}
}  // namespace

void Layout_Form_Buttons(int slot, int y, unsigned mask, int& gap, bool horizontal, int x) {
  if (!Valid_Dialog_Slot(slot)) return;
  Layout(Plan_Form_Buttons, Dialogs.FormButtons[std::size_t(slot)], Resources.DialogButtons, slot, y, mask, gap,
         horizontal, x);
}

void Layout_Wide_Buttons(int slot, int y, unsigned mask, int& gap, bool horizontal, int x) {
  if (!Valid_Dialog_Slot(slot)) return;
  Layout(Plan_Wide_Buttons, Dialogs.WideFormButtons[std::size_t(slot)], Resources.WideButtons, slot, y, mask, gap,
         horizontal, x);
}
