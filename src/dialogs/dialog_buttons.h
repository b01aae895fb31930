// Dialog push buttons under the mouse: the hover picture, the pressed
// picture with its click sound and 100 ms pause, and the click that becomes
// the dialog's result. `slot` is the topmost shown dialog, `wide_slot` the
// topmost of slots 1 and 0 (-1 when neither is shown); the wide buttons
// only ever live there.
#pragma once

#include "dialogs/dialog_state.h"

// The part of a button that answers the mouse: 11 pixels in from its top
// left, 14 from its bottom right, edges included.
bool In_Hit_Box(const ButtonRecord& b, int x, int y);

// A press at (x, y): the visible button hit shows its pressed picture on the
// window and becomes held. Returns whether a button was hit.
bool Press_Dialog_Buttons(int slot, int wide_slot, int x, int y);
// The pointer moved to (x, y): hover pictures with no mouse button down; with
// one down the held button shows pressed inside its hit box, normal outside.
void Move_Over_Dialog_Buttons(int slot, int wide_slot, int x, int y, bool button_down);
// A release at (x, y): the first held button (slots 2 to 0) is clicked when
// the release is inside its hit box, and shows its normal picture again.
void Release_Dialog_Buttons(int x, int y);
// The click event: the first clicked visible button of `slot` becomes
// DialogResult (when that is 0), then a clicked wide button WideResult.
void Take_Dialog_Click(int slot, int wide_slot);
