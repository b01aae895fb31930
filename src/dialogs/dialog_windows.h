// Showing, moving and hiding a composed dialog. The first dialog shown over a
// screen may darken the screen behind it; only that dialog, hidden last,
// brings the screen's own colours back.
#pragma once

// Puts the dialog of the slot on the stage and the window. With dim, and no
// other dialog shown, the stage is darkened first. With animate the window
// opens from its horizontal centre line outwards, at least 2 ms a step.
void Show_Dialog(int slot, bool animate, bool dim);
// Moves a shown dialog; -1 keeps a coordinate. The controls' screen
// positions are the caller's to update when a drag ends.
void Move_Dialog(int slot, int x, int y);
// Takes the dialog off and frees its controls. With toScreen the window is
// updated; with undim the lowest dialog, hidden last, undoes the darkening.
void Hide_Dialog(int slot, bool toScreen, bool undim);
// Whether any slot shows a dialog.
bool Any_Dialog_Active();
