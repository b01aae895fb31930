/*
 * Places, draws and tracks the mouse over the buttons of the full screens, kept in two tables of
 * records in ScreenControls. Each Table bundles one record array with its sheet, its hit test and
 * whether disabled buttons are skipped. Press, Move, Release and Take_Clicked work on one table,
 * and the public calls run the small table before the large one. A press makes a button held, a
 * release turns held into clicked, and a take consumes the click. A selected button comes to rest
 * on its pressed cell instead of its normal cell.
 */
#include "dialogs/screen_buttons.h"

#include "dialogs/dialog_host.h"
#include "core/timing.h"

ScreenControlsState ScreenControls;

namespace {
constexpr int kPressMs = 100;

template <std::size_t N>
ButtonRecord* Record(std::array<ButtonRecord, N>& table, int b) {
  // An index out of range yields null, which Place, Inside and Draw each treat as no button, so a
  // bad index does nothing.
  return b >= 0 && b < int(N) ? &table[std::size_t(b)] : nullptr;
}

void Place(ButtonRecord* button, int x, int y, int width, int height) {
  if (!button) return;
  *button = ButtonRecord{};
  button->x = x;
  button->y = y;
  button->width = width;
  button->height = height;
  button->visible = true;
}

bool Inside(const ButtonRecord* button, int x, int y, int left, int top, int right, int bottom) {
  // The four margins shrink the box inward. For example, a 139x50 small button at (100, 200), with
  // margins 11, 11, 14 and 14, answers from x 111 to 225 and from y 211 to 236.
  return button && button->x + left <= x && x <= button->x + button->width - right && button->y + top <= y &&
         y <= button->y + button->height - bottom;
}

void Draw(cSpriteBitmaps& sheet, Surface& target, const ButtonRecord* button, int b, ButtonCell cell) {
  // Button 2 in its pressed cell gives 2 * 3 + 2 + 1 = 9. A cell the loaded sheet lacks is checked
  // before anything is drawn.
  int index = b * 3 + int(cell) + 1;
  if (!button || !sheet.Valid_Cell(index)) return;
  sheet.TransparentDraw(target, button->x, button->y, index, false);
}
}  // namespace

void Hide_Screen_Buttons() {
  for (ButtonRecord& button : ScreenControls.ScreenButtons) button = ButtonRecord{};
  for (ButtonRecord& button : ScreenControls.LargeButtons) button = ButtonRecord{};
}

bool Load_Screen_Button_Sheet(const std::string& path, int rows) {
  return ScreenControls.ScreenButtonSheet.CreateFromFile(path, 3, rows, "", kWhite);
}

bool Load_Large_Button_Sheet(const std::string& path, int rows) {
  return ScreenControls.LargeButtonSheet.CreateFromFile(path, 3, rows, "", kWhite);
}

void Place_Screen_Button(int b, int x, int y, int width, int height) {
  Place(Record(ScreenControls.ScreenButtons, b), x, y, width, height);
}

void Place_Large_Button(int b, int x, int y, int width, int height) {
  Place(Record(ScreenControls.LargeButtons, b), x, y, width, height);
}

bool In_Screen_Button(int b, int x, int y) { return Inside(Record(ScreenControls.ScreenButtons, b), x, y, 11, 11, 14, 14); }

bool In_Large_Button(int b, int x, int y) { return Inside(Record(ScreenControls.LargeButtons, b), x, y, 7, 7, 10, 8); }

void Draw_Screen_Button(Surface& target, int b, ButtonCell cell) {
  Draw(ScreenControls.ScreenButtonSheet, target, Record(ScreenControls.ScreenButtons, b), b, cell);
}

void Draw_Large_Button(Surface& target, int b, ButtonCell cell) {
  Draw(ScreenControls.LargeButtonSheet, target, Record(ScreenControls.LargeButtons, b), b, cell);
}

namespace {
// One table of buttons with its sheet, hit box and whether its buttons can be
// disabled (only the small ones).
struct Table {
  ButtonRecord* buttons;
  int count;
  cSpriteBitmaps* sheet;
  // The hit test takes an index and looks the record up again through In_Screen_Button or
  // In_Large_Button, so it must match the table it is paired with.
  bool (*inside)(int, int, int);
  bool honours_disabled;
};

Table Small() {
  return {ScreenControls.ScreenButtons.data(), kScreenButtonCount, &ScreenControls.ScreenButtonSheet, In_Screen_Button,
          true};
}
Table Large() {
  return {ScreenControls.LargeButtons.data(), kLargeButtonCount, &ScreenControls.LargeButtonSheet, In_Large_Button,
          false};
}

bool Live(const Table& t, int b) {
  const ButtonRecord& button = t.buttons[b];
  // The large table never honours disabled, so a disabled flag on a large button has no effect
  // here.
  return button.visible && !(t.honours_disabled && button.disabled);
}

void Show_On_Window(const Table& t, int b, ButtonCell cell) {
  if (Dialog_Host.Window) Draw(*t.sheet, *Dialog_Host.Window, &t.buttons[b], b, cell);
}

bool Press(const Table& t, int x, int y) {
  for (int b = 0; b < t.count; ++b) {
    if (!Live(t, b) || !t.inside(b, x, y)) continue;
    Show_On_Window(t, b, kCellPressed);
    Dialog_Sound(kSoundButtonPress);
    // Wait blocks for 100 ms before the button becomes held, just as a dialog press does.
    Wait(kPressMs, false);
    t.buttons[b].highlighted = t.buttons[b].held = true;
    return true;
  }
  return false;
}

ButtonCell Resting(const ButtonRecord& button) { return button.selected ? kCellPressed : kCellNormal; }

void Move(const Table& t, int x, int y, bool button_down) {
  for (int b = 0; b < t.count; ++b) {
    if (!Live(t, b)) continue;
    ButtonRecord& button = t.buttons[b];
    bool inside = t.inside(b, x, y);
    // Buttons are skipped when they have not crossed their hit box edge, and, while a mouse button
    // is down, when they are not held.
    if (inside == button.highlighted || (button_down && !button.held)) continue;
    button.highlighted = inside;
    // On leaving, the button returns to its resting cell, which is the pressed cell for a selected
    // tab. On entering, it shows the pressed cell while the mouse button is down and the hover
    // cell otherwise.
    Show_On_Window(t, b, !inside ? Resting(button) : button_down ? kCellPressed : kCellHover);
  }
}

bool Release(const Table& t, int x, int y) {
  for (int b = 0; b < t.count; ++b) {
    ButtonRecord& button = t.buttons[b];
    if (!Live(t, b) || !button.held) continue;
    // Only the first held live button is released. Returning true keeps Release_Screen_Buttons
    // from also looking at the large table.
    button.clicked = t.inside(b, x, y);
    Show_On_Window(t, b, Resting(button));
    button.held = false;
    button.highlighted = false;
    return true;
  }
  return false;
}

int Take_Clicked(const Table& t, int last) {
  // last caps the indices searched: Take_Clicked_Screen_Button(3) searches buttons 0 to 3 only,
  // and the clicked flags of buttons 4 to 6 stay set for a later call.
  for (int b = 0; b < t.count && b <= last; ++b) {
    ButtonRecord& button = t.buttons[b];
    // Here, as in Any_Screen_Button_Clicked, disabled is not checked; only visible and clicked
    // count.
    if (!button.visible || !button.clicked) continue;
    button.clicked = false;
    return b;
  }
  return -1;
}
}  // namespace

// Because of the short-circuit, a hit on a small button keeps the large table from being pressed
// at all.
bool Press_Screen_Buttons_At(int x, int y) { return Press(Small(), x, y) || Press(Large(), x, y); }

void Move_Over_Screen_Buttons(int x, int y, bool button_down) {
  Move(Small(), x, y, button_down);
  Move(Large(), x, y, button_down);
}

void Release_Screen_Buttons(int x, int y) {
  // At most one button, across both tables, is released per call.
  if (!Release(Small(), x, y)) Release(Large(), x, y);
}

bool Any_Screen_Button_Clicked() {
  for (const Table& t : {Small(), Large()})
    for (int b = 0; b < t.count; ++b)
      if (t.buttons[b].visible && t.buttons[b].clicked) return true;
  return false;
}

int Take_Clicked_Screen_Button(int last) { return Take_Clicked(Small(), last); }
int Take_Clicked_Large_Button(int last) { return Take_Clicked(Large(), last); }
