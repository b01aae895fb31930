// Check and radio boxes on dialogs: a 31 x 31 box picture (plain or under
// the pointer, checked or not) with a clickable area that also covers its
// label. Of the radio boxes in use in a slot exactly one is checked.
#pragma once

// Takes the slot's first free box (0..9), unchecked, and draws it at (x, y)
// of the dialog surface. Returns its index, or -1 when all ten are in use.
int Add_Check_Box(int slot, int x, int y, int width, bool radio);
// Sets and redraws a box; checking a radio box unchecks the slot's other
// radio boxes. With toScreen every redrawn box reaches the stage and window.
void Draw_Check_Box(int slot, int box, bool value, bool toScreen);

// A press at screen point (x, y): the box whose clickable area holds it
// flips (a checked radio box stays as it is). Returns whether one flipped.
bool Press_Check_Box_At(int slot, int x, int y);
// The pointer moved to (x, y) with no button down: boxes it entered or left
// change their picture.
void Hover_Check_Boxes_At(int slot, int x, int y);

// The screen's own check boxes (ScreenCheckBoxes 0..2, on full screens with
// no dialog open) behave the same, drawn on the stage and copied to the window.
void Set_Value_CheckBox(int index, bool value);
bool Press_Screen_Check_Box_At(int x, int y);
void Hover_Screen_Check_Boxes_At(int x, int y);
