// Redrawing the map cells that change in a frame: the cells marked Dirty, the
// flashing crystals and their countdown, the glitter and the expiry of bonus
// items, the crystals of used bridges blinking away.
#pragma once

// Draws cell k as it stands: its item picture (glitter phase of ItemFrame) or
// its content, and the number of knights on a castle holding knights.
void Draw_Cell_Content(int k);
// Draws the lock mark over cell k when it lies on a locked stone.
void Draw_Lock_Mark(int k);
// The cell pass of a frame, cells 1..257 in order.
void Process_Cells();
