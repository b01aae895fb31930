/*
 * Keeps one cSprite per map cell in CellSprites (entry 0 unused), drawing pictures of the CellsBig
 * sheet onto the Stage. Store_Cell_Backgrounds captures what the Stage holds under each cell at
 * that moment; Erase_Cell later puts that back through the outline of the cell last drawn.
 * Copy_Cell_To_Window sends a cell's rectangle from the Stage to the window.
 */
#include "loop/cell_sprites.h"

#include "gfx/resources.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"

std::array<cSprite, kCellCount + 1> CellSprites;

void Store_Cell_Backgrounds() {
  for (int k = 1; k <= kCellCount; ++k) {
    cSprite& sprite = CellSprites[std::size_t(k)];
    sprite.SpriteData(&Resources.CellsBig);
    sprite.Create();
    sprite.StoreBackground(Stage.Picture(), Board[std::size_t(k)].X, Board[std::size_t(k)].Y);
  }
}

void Draw_Cell_Picture(int k, int picture) {
  // An index outside the map, or drawing switched off, draws nothing.
  if (!Is_Cell(k) || !Drawing.on) return;
  const BoardCell& cell = Board[std::size_t(k)];
  CellSprites[std::size_t(k)].TransparentDraw(Stage.Picture(), cell.X, cell.Y, picture, false);
}

void Erase_Cell(int k) {
  if (!Is_Cell(k)) return;
  const cSprite& sprite = CellSprites[std::size_t(k)];
  // Before Store_Cell_Backgrounds there is nothing to restore, so the call does nothing.
  if (!sprite.Background_Stored()) return;
  const BoardCell& cell = Board[std::size_t(k)];
  // A cell that was never drawn is erased through the plain hex's outline.
  Resources.CellsBig.Restore_Through_Mask(Stage.Picture(), cell.X, cell.Y, sprite.Cell() > 0 ? sprite.Cell() : kEmptyHex,
                                          sprite.Background());
}

Rect Cell_Rect(int k) {
  if (!Is_Cell(k)) return {};
  const BoardCell& cell = Board[std::size_t(k)];
  // An empty sheet falls back to 40 x 34, so the rectangle never has zero size.
  int w = Resources.CellsBig.Empty() ? 40 : Resources.CellsBig.CellWidth();
  int h = Resources.CellsBig.Empty() ? 34 : Resources.CellsBig.CellHeight();
  return {cell.X, cell.Y, w, h};
}

void Copy_Cell_To_Window(int k, Surface& window) {
  Rect r = Cell_Rect(k);
  Blit(window, r.x, r.y, Stage.Picture(), r.x, r.y, r.w, r.h);
}
