// Composing a dialog window in its slot: the background tile over the
// interior, the frame's edge pieces, the corners, and the title picture.
#pragma once

// Composes DialogSurfaces[slot] at width x height (odd sizes are made even by
// one less) and places DialogSprites[slot] at (x, y) without showing it. With
// centre the window is placed in the middle of the screen, 20 pixels above
// centre, and that place is returned in x and y.
void Build_Dialog(int slot, int width, int height, bool centre, int& x, int& y);

// Draws title picture `title` (a cell of the title sheet) centred across the
// dialog, its top at y - 3.
void Draw_Dialog_Title(int slot, int title, int y);
