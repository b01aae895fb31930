// Where the window's mouse and key events go: the dialog controls, the
// buttons drawn on the full screens, a move of the window or of a dialog, or
// the game loop. No action is carried out inside an event: a screen button
// is marked clicked for tmrWait, a dialog button sets the dialog's result for
// tmrForm_Buttons.
#pragma once

#include "platform/display.h"

// The highest shown dialog slot (2 down to 0), and the highest of slots 1
// and 0 (the slots that take typing and carry the wide buttons); -1 when none.
int Topmost_Dialog();
int Topmost_Lower_Dialog();

// The window's handlers, in the order the window receives them: a press, a
// second press of a double click (instead of a press), moves, a release and
// the click that follows a release of a press made in the window.
void Form_MouseDown(const InputEvent& event);
void Form_DblClick(const InputEvent& event);
void Form_MouseMove(const InputEvent& event);
void Form_MouseUp(const InputEvent& event);
void Form_Click();
// Keys (F11 and Alt+Enter for full screen; Esc, Backspace, Ctrl+V, Tab and
// Enter for dialogs; Esc for the screens without one; the game's keys) and
// typed characters (for text fields).
void Form_KeyDown(const InputEvent& event);
void Form_KeyPress(unsigned char character);
