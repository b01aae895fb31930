/*
 * Composes a dialog's picture on its slot surface and readies the slot's sprite without showing
 * it. Build_Dialog evens the size, optionally centres the window, tiles the interior, lays edge
 * pieces and then corners cut from MiscBitmap through Piece, and finally gives the surface to the
 * sprite at (x, y). Draw_Dialog_Title draws onto that same surface, so it belongs after
 * Build_Dialog for the slot and before the dialog is shown.
 */
#include "dialogs/dialog_build.h"

#include "gfx/resources.h"
#include "common/conventions.h"
#include "dialogs/dialog_atlas.h"
#include "dialogs/dialog_state.h"
#include "gfx/stage.h"

namespace {
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

void Piece(Surface& target, int x, int y, const Rect& region) {
  Blit(target, x, y, MiscBitmap.Picture(), region.x, region.y, region.w, region.h);
}
}  // namespace

void Build_Dialog(int slot, int width, int height, bool centre, int& x, int& y) {
  if (!Valid_Dialog_Slot(slot)) return;
  // Dropping the odd pixel keeps the halving below exact: a width of 201 becomes 200, and a width
  // of 1 becomes 0, which the next check rejects.
  width -= width % 2;
  height -= height % 2;
  if (width <= 0 || height <= 0) return;
  if (centre) {
    // With width 400 this gives x = (800 - 400) / 2 = 200; with height 300, y = (600 - 300 - 40) /
    // 2 = 130, which is 20 pixels above the true centre of 150.
    x = int(Round_Div(kScreenWidth - width, 2));
    y = int(Round_Div(kScreenHeight - height - 40, 2));
  }

  cEasySprite& sprite = Resources.DialogSprites[slot];
  // A dialog rebuilt while its slot is shown takes the old picture off the
  // stage first, so the new one saves the stage as it was under both.
  if (sprite.active) sprite.RestoreBackground(Stage.Picture());

  cBitmap& bitmap = Resources.DialogSurfaces[slot];
  bitmap.CreateAtSize(width, height);
  Surface& surface = bitmap.Picture();

  const cBitmap& tile = Resources.BgTile;
  // A tile with no width or height would make the loop step zero and never end, so such a tile is
  // skipped.
  if (tile.Width() > 0 && tile.Height() > 0)
    for (int tx = 32; tx <= width - 29; tx += tile.Width())
      for (int ty = 32; ty <= height - 29; ty += tile.Height()) tile.RenderBitmap(surface, tx, ty);

  using namespace dialog_atlas;
  // Edge pieces start 54 pixels in and stop once a piece would start past width - 55. For a width
  // of 200, pieces start at 54, 54 + w and so on, up to 145.
  for (int ex = 54; ex <= width - 55; ex += TopEdge.w) {
    Piece(surface, ex, 0, TopEdge);
    Piece(surface, ex, height - BottomEdge.h, BottomEdge);
  }
  for (int ey = 51; ey <= height - 52; ey += LeftEdge.h) {
    Piece(surface, 0, ey, LeftEdge);
    Piece(surface, width - RightEdge.w, ey, RightEdge);
  }
  // Corners last: they cover the ends of the edge pieces.
  Piece(surface, 0, 0, TopLeftCorner);
  Piece(surface, width - TopRightCorner.w, 0, TopRightCorner);
  Piece(surface, 0, height - BottomLeftCorner.h, BottomLeftCorner);
  Piece(surface, width - BottomRightCorner.w, height - BottomRightCorner.h, BottomRightCorner);

  // The sprite gets the composed surface and the position, but it stays inactive; Show_Dialog is
  // what puts it on the stage.
  sprite.SpriteData(&surface);
  sprite.Create();
  sprite.x = x;
  sprite.y = y;
}

void Draw_Dialog_Title(int slot, int title, int y) {
  if (!Valid_Dialog_Slot(slot)) return;
  cSpriteBitmaps& sheet = Resources.DialogHeaders;
  if (!sheet.Valid_Cell(title)) return;
  Surface& surface = Resources.DialogSurfaces[slot].Picture();
  // The title is centred on the surface: a 400-wide dialog with a 200-wide cell puts the title at
  // x = 100.
  int x = int(Round_Div(surface.Width() - sheet.CellWidth(), 2));
  sheet.TransparentDraw(surface, x, y - 3, title, false);
}
