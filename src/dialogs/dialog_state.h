// The three dialog slots (0..2, a higher slot lies above a lower one) and the
// records of the controls each slot can carry. The slot pictures themselves
// (DialogSurfaces, DialogSprites) live with the other pictures in Resources.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gfx/pictures.h"

constexpr int kDialogSlots = 3;
constexpr int kFormButtons = 16;
constexpr int kWideFormButtons = 5;
constexpr int kTextFields = 6;
constexpr int kCheckBoxes = 10;
constexpr int kDialogButtonWidth = 139;
constexpr int kWideButtonWidth = 186;
constexpr int kDialogButtonHeight = 50;

// A push button of a dialog or a screen. x, y are relative to the dialog
// while it is being laid out and screen coordinates afterwards.
struct ButtonRecord {
  std::int32_t x = 0, y = 0;
  std::int32_t width = 0, height = 0;
  bool highlighted = false;  // the hover or pressed picture is shown
  bool held = false;         // a mouse button went down on it and is still down
  bool clicked = false;      // released inside the hit box; the action is pending
  bool disabled = false;     // ignores the mouse (screen buttons only)
  bool selected = false;     // a tab chosen but still in use: rests on its pressed picture
  bool visible = false;      // in use and drawn
};

struct TextFieldRecord {
  std::int32_t relX = 0, relY = 0;
  std::int32_t screenX = 0, screenY = 0;
  std::int32_t width = 0, height = 0;
  std::string text;  // ends with the caret "|" while the field has the focus
  bool hover = false;
  bool focused = false;
  bool inUse = false;
  std::string allowed;  // characters that may be typed; "*" admits any
  std::int32_t maxLength = 0;  // caret not counted
};

struct CheckBoxRecord {
  std::int32_t relX = 0, relY = 0;
  std::int32_t screenX = 0, screenY = 0;
  std::int32_t width = 0;  // the clickable area: box plus label
  std::int32_t height = 0;
  bool checked = false;
  bool hover = false;
  bool inUse = false;
  bool radio = false;
};

struct DialogsState {
  DialogsState();
  std::array<std::array<ButtonRecord, kFormButtons>, kDialogSlots> FormButtons;
  std::array<std::array<ButtonRecord, kWideFormButtons>, kDialogSlots> WideFormButtons;
  std::array<std::array<TextFieldRecord, kTextFields>, kDialogSlots> TextFields;
  std::array<std::array<CheckBoxRecord, kCheckBoxes>, kDialogSlots> CheckBoxes;
  // Check boxes drawn straight on a full screen (no dialog open); their
  // relX, relY are their screen position.
  std::array<CheckBoxRecord, 3> ScreenCheckBoxes;
  std::array<bool, kDialogSlots> DialogDimmed{};
  std::array<bool, kDialogSlots> DialogDragging{};
  // The outcome of the open dialog (2^n for button n), 0 while none.
  int DialogResult = 0;
  int WideResult = 0;
  // The stage as it was before the darkening; present only while a
  // darkening dialog is open.
  cBitmap UndimmedStage;
};
extern DialogsState Dialogs;

inline bool Valid_Dialog_Slot(int slot) { return slot >= 0 && slot < kDialogSlots; }
