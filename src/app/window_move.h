// Moving the window by pressing near its edges (windowed only): during a
// running level the map is hidden and the pause notice shown while it moves.
#pragma once

// Where a press starts a move: with no dialog shown, the band of 22 pixels
// along the edges (23 at the bottom); with a dialog shown, 28 pixels; while
// the game tick owns the mouse, everything outside the map's inner rectangle.
bool In_Screen_Edge_Band(int x, int y);
bool In_Dialog_Edge_Band(int x, int y);
bool Outside_Game_Inner_Area(int x, int y);

// Whether the window can be moved (it is not full screen).
bool Window_Movable();
// The move itself: the modal drag, then WindowOffsetX/Y take the new place.
void Move_Window();
