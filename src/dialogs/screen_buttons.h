// The push buttons drawn on the full screens (menu, game, progress map, Hall
// of Fame, story): seven small ones and four large ones. Each screen loads
// its own sheets (3 columns: normal, pointer over it, pressed; one row per
// button index; white transparent), places the buttons it uses and hides the
// rest. Cell of button b in column c (0..2) = b x 3 + c + 1.
#pragma once

#include <array>
#include <string>

#include "dialogs/dialog_state.h"
#include "gfx/pictures.h"
#include "core/surface.h"

constexpr int kScreenButtonCount = 7;
constexpr int kLargeButtonCount = 4;

enum ButtonCell { kCellNormal = 0, kCellHover = 1, kCellPressed = 2 };

struct ScreenControlsState {
  std::array<ButtonRecord, kScreenButtonCount> ScreenButtons;
  std::array<ButtonRecord, kLargeButtonCount> LargeButtons;
  cSpriteBitmaps ScreenButtonSheet;  // rows = button indices of ScreenButtons
  cSpriteBitmaps LargeButtonSheet;   // rows = button indices of LargeButtons
};
extern ScreenControlsState ScreenControls;

// Every button hidden and idle (the sheets are kept until the next screen
// loads its own).
void Hide_Screen_Buttons();
// Loads a sheet of 3 columns and `rows` rows; false (sheet empty) when the
// file cannot be read.
bool Load_Screen_Button_Sheet(const std::string& path, int rows);
bool Load_Large_Button_Sheet(const std::string& path, int rows);
// Makes the button visible and idle at (x, y) with the given size.
void Place_Screen_Button(int b, int x, int y, int width, int height);
void Place_Large_Button(int b, int x, int y, int width, int height);
// Hit boxes, edges included: small buttons (x + 11, y + 11)..(x + w - 14, y + h - 14),
// large buttons (x + 7, y + 7)..(x + w - 10, y + h - 8).
bool In_Screen_Button(int b, int x, int y);
bool In_Large_Button(int b, int x, int y);
// Draws one cell of the button onto a target (the stage while a screen is
// composed, the window for feedback). An index or cell outside the sheet
// draws nothing.
void Draw_Screen_Button(Surface& target, int b, ButtonCell cell);
void Draw_Large_Button(Surface& target, int b, ButtonCell cell);

// The buttons under the mouse (full screens, no dialog open). Feedback is
// drawn straight on the window, one cell at a time.
// A press at (x, y): the first visible, enabled small button whose hit box
// holds the point, else the first visible large one, shows its pressed cell,
// plays the click, waits 100 ms (no events) and becomes held. Returns whether
// a button was hit.
bool Press_Screen_Buttons_At(int x, int y);
// The pointer moved: with no mouse button down, the hover cell inside a hit
// box and the normal cell on leaving it; with a button down, a held button
// shows pressed inside its hit box and normal outside.
void Move_Over_Screen_Buttons(int x, int y, bool button_down);
// A release: the first visible, enabled, held small button, else the first
// visible held large one, is clicked when (x, y) is inside its hit box; it
// shows its normal cell and is no longer held.
void Release_Screen_Buttons(int x, int y);
// Whether any visible button waits for its action.
bool Any_Screen_Button_Clicked();
// The first clicked visible button of a table, its clicked flag cleared;
// -1 when none. `last` limits the indices looked at.
int Take_Clicked_Screen_Button(int last = kScreenButtonCount - 1);
int Take_Clicked_Large_Button(int last = kLargeButtonCount - 1);
