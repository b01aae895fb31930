// Putting the whole map on the screen and taking it off again.
#pragma once

#include "gfx/pictures.h"

// The clean map area of the game picture (24, 22, 623 x 467), kept when the
// level screen is built so the map can be hidden (pause, dialogs).
extern cBitmap MapBackground;
constexpr Rect kMapArea{24, 22, 623, 467};
void Save_Map_Background();

// Draws every cell that holds something. Instantly in cell order, or revealed
// in random order; the reveal at level entry also waits and plays sounds.
void Draw_Map(bool instant, bool level_entry = false);
// Takes the map off the screen: instantly (the clean map area over it),
// with the level-complete sequence after a win, or cell by cell in random
// order after a loss.
void Clear_Map(bool instant);
// Shows the window's changes at once (a reveal or an erase between frames).
void Present_Window();
