// Dragging a dialog by its frame: a left press on the frame (the dialog's
// rectangle less its 28-pixel inset interior) of the topmost dialog takes it,
// the dialog follows the pointer without leaving the 800 x 600 window, and
// the release moves its controls' screen positions along.
#pragma once

struct DialogDragState {
  int GrabX = 0, GrabY = 0;            // the point of the dialog held under the pointer
  int DragStartX = 0, DragStartY = 0;  // the dialog's position when the drag began
};
extern DialogDragState DialogDrag;

// A left press at (x, y) on the frame of `slot` (the topmost shown dialog),
// while it is not already dragged, starts a drag. Returns whether it did.
bool Start_Dialog_Drag(int slot, int x, int y);
// The pointer moved to (x, y): the first dragged slot (2 down to 0) follows
// it. Returns whether a slot is being dragged (the move is then spent).
bool Drag_Dialog(int x, int y);
// The left button was released: the dragged slot is let go and its controls
// take its new place. Returns whether a slot was being dragged.
bool End_Dialog_Drag();
// Whether any slot is being dragged.
bool Dialog_Being_Dragged();
