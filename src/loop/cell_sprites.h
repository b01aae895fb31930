// One sprite per map cell on the map cells sheet ("cellsbig.bmp", 7 x 30 cells
// of 40 x 34), drawn at the cell's screen position. Each keeps the clean
// background of its place, saved when the cells are placed for a level.
#pragma once

#include <array>

#include "game/board.h"
#include "gfx/pictures.h"

// Pictures of the map cells sheet (numbered from 1).
constexpr int kPreviewCellOffset = 7;     // drop preview: Content + 7
constexpr int kItemCellBase = 14;         // item k in glitter phase g: 7 k + 14 + g
constexpr int kFirstFlashOffset = 175;    // Content + 175
constexpr int kSecondFlashOffset = 182;   // Content + 182
constexpr int kLockMarkOffset = 189;      // Base + 189
constexpr int kWalkingKnightCell = 202;   // 202..204 by rank
constexpr int kKnightCountFont = 6;

extern std::array<cSprite, kCellCount + 1> CellSprites;

// Gives every cell sprite the map cells sheet and saves the Stage under each
// cell's position (the positions must be placed already).
void Store_Cell_Backgrounds();
// Draws picture n of the sheet over cell k on the Stage (nothing for a cell or
// picture outside the sheet).
void Draw_Cell_Picture(int k, int picture);
// Puts cell k's saved background back where the sprite's last picture is opaque.
void Erase_Cell(int k);
// Copies cell k's 40 x 34 area from the Stage to the window.
void Copy_Cell_To_Window(int k, Surface& window);
// The area of cell k on the screen.
Rect Cell_Rect(int k);
