// The pointer drawn by the game loop itself while the system pointer is
// hidden over the window: the current custom pointer picture at
// (MouseX - 4, MouseY - 2), over a saved 32 x 32 area of the Stage.
#pragma once

#include "core/cursor_handle.h"
#include "core/surface.h"

// Custom pointers are in use (a current pointer exists).
bool Custom_Cursors_On();
// While a replay is watched, the pointer picture the loop draws at the
// recorded positions (the game's arrow, with custom pointers on or off); the
// window's own pointer stays visible for the controls. 0 otherwise.
extern CursorHandle WatchedPointer;
// The loop draws a pointer of its own: custom pointers, or a watched replay's.
bool Loop_Draws_Pointer();
// Puts the saved area back on the Stage (and records it for the window).
void Erase_Loop_Cursor();
// Saves the area under the pointer and draws it on the Stage.
void Draw_Loop_Cursor();
// Reads the mouse position; outside the window the system pointer shows,
// inside it is hidden again.
void Read_Mouse_Position();
// The pointer's area, drawn or last drawn.
Rect Loop_Cursor_Rect();
