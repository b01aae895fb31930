#include "loop/hand.h"

#include <algorithm>

#include "gfx/resources.h"
#include "common/conventions.h"
#include "game/board.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "platform/display.h"

HandState Hand;

namespace {
constexpr int kCellReach = 16;  // a crystal lands on a cell within 16 pixels of its position

const BoardShape& Carried_Board_Shape() {
  int shape = Carried_Shape_Number();
  return BoardShapes[std::size_t(shape)];
}

// The offsets of every crystal from the shape, and the picture built anew.
void Shape_The_Piece() {
  const BoardShape& shape = Carried_Board_Shape();
  Hand.CarriedCount = std::clamp(shape.CrystalCount, 0, kMaxCrystals);
  for (int i = 1; i <= Hand.CarriedCount; ++i) {
    Hand.CarriedCrystals[std::size_t(i)].X = shape.CrystalX[std::size_t(i)];
    Hand.CarriedCrystals[std::size_t(i)].Y = shape.CrystalY[std::size_t(i)];
  }
  Follow_Mouse(GameInput.MouseX, GameInput.MouseY);
  Hand.Drawn = false;
  if (!Drawing.on) return;
  // The picture: magenta (the transparent colour), then each crystal drawn
  // with the map cells sheet.
  Surface& picture = Hand.CarriedPicture.Picture();
  Hand.CarriedPicture.CreateAtSize(std::max(shape.Width, 1), std::max(shape.Height, 1));
  Fill(picture, picture.Bounds(), kMagenta);
  for (int i = 1; i <= Hand.CarriedCount; ++i) {
    const CarriedCrystal& c = Hand.CarriedCrystals[std::size_t(i)];
    Resources.CellsBig.TransparentDraw(picture, c.X, c.Y, c.Colour, false);
  }
  Hand.CarriedSheet.CreateFromBitmap(picture, 1, 1, kMagenta);
  Hand.CarriedSprite.SpriteData(&Hand.CarriedSheet);
  Hand.CarriedSprite.Create();
}

// The cell a crystal at screen point (x, y) lands on: 0 when the point is in
// no column (the whole test fails), -1 when it is in a column but between or
// beyond its cells.
int Landing_Cell(int x, int y) {
  int column = -1;
  for (int c = 0; c < kColumnCount && column < 0; ++c) {
    const BoardCell& first = Board[std::size_t(First_Cell_Of_Column(c))];
    if (first.X - kCellReach < x && x < first.X + kCellReach) column = c;
  }
  if (column < 0) return 0;
  for (int r = 0; r < Rows_In_Column(column); ++r) {
    int k = Cell_At(column, r);
    const BoardCell& cell = Board[std::size_t(k)];
    if (cell.Y - kCellReach < y && y < cell.Y + kCellReach) return k;
  }
  return -1;
}
}  // namespace

int Carried_Shape_Number() {
  int shape = Hand.CarriedShape + Hand.CarriedRotation;
  return Is_Shape(shape) ? shape : 0;
}

PieceRecord Carried_Piece_Record() {
  PieceRecord piece;
  piece.Shape = Hand.CarriedShape;
  piece.Rotation = Hand.CarriedRotation;
  piece.Count = Hand.CarriedCount;
  for (int i = 1; i <= Hand.CarriedCount; ++i) {
    const CarriedCrystal& c = Hand.CarriedCrystals[std::size_t(i)];
    piece.Colour[std::size_t(i)] = c.Colour;
    piece.X[std::size_t(i)] = c.X;
    piece.Y[std::size_t(i)] = c.Y;
  }
  return piece;
}

void Pick_Up_Piece(int well) {
  if (!Is_Well(well)) return;
  const WellPiece& piece = Wells[std::size_t(well)];
  Hand.CarriedShape = piece.Shape;
  Hand.CarriedRotation = piece.Rotation;
  for (int i = 1; i <= kMaxCrystals; ++i) Hand.CarriedCrystals[std::size_t(i)].Colour = piece.Colour[std::size_t(i)];
  Shape_The_Piece();
}

void Rotate_Piece() {
  Hand.CarriedRotation = (Hand.CarriedRotation + 1) % kRotations;
  Shape_The_Piece();
}

void Follow_Mouse(int mouse_x, int mouse_y) {
  const BoardShape& shape = Carried_Board_Shape();
  Hand.CarriedX = mouse_x - int(Int(shape.Width / 2.0));
  Hand.CarriedY = mouse_y - int(Int(shape.Height / 2.0));
}

void Clear_Drop_Targets() {
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (cell.DropTarget) {
      cell.DropTarget = false;
      cell.Dirty = true;
    }
  }
}

void Test_Drop() {
  int claimed = 0;
  for (int i = 1; i <= Hand.CarriedCount; ++i) {
    const CarriedCrystal& c = Hand.CarriedCrystals[std::size_t(i)];
    int k = Landing_Cell(Hand.CarriedX + c.X, Hand.CarriedY + c.Y);
    if (k == 0) break;
    if (k < 0) continue;  // not counted; the other crystals are still tried
    BoardCell& cell = Board[std::size_t(k)];
    // A cell already claimed in this test, or still waiting to be redrawn, refuses.
    if (!Accepts(cell.Content, c.Colour) || cell.Dirty) break;
    cell.DropTarget = true;
    cell.Dirty = true;
    cell.PreviewColour = c.Colour;
    ++claimed;
  }
  Hand.DropValid = claimed == Hand.CarriedCount && claimed > 0;
  if (!Hand.DropValid) {
    Clear_Drop_Targets();
    return;
  }
  // Claims left over from an earlier frame go.
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (cell.DropTarget && !cell.Dirty) {
      cell.DropTarget = false;
      cell.Dirty = true;
    }
  }
}

void Erase_Hand() {
  if (!Hand.Drawn) return;
  Hand.Drawn = false;
  const cSprite& sprite = Hand.CarriedSprite;
  sprite.RestoreBackground(Stage.Picture());
  Add_Dirty_Rect(sprite.DrawnX(), sprite.DrawnY(), sprite.Width(), sprite.Height());
}

void Draw_Hand() {
  if (Hand.CarriedSheet.Empty() || !Drawing.on) return;
  Hand.CarriedSprite.StoreBackground(Stage.Picture(), Hand.CarriedX, Hand.CarriedY);
  Hand.CarriedSprite.TransparentDraw(Stage.Picture(), Hand.CarriedX, Hand.CarriedY, 1, false);
  Hand.Drawn = true;
}

void Copy_Hand_To_Window() {
  if (Hand.Drawn && Loop_Host.Window) Hand.CarriedSprite.StageToScreen(Loop_Host.Window->Front(), Stage.Picture());
}

void Take_Hand_Off_Screen() {
  if (!Hand.Drawn) return;
  const cSprite& sprite = Hand.CarriedSprite;
  Rect area{sprite.DrawnX(), sprite.DrawnY(), sprite.Width(), sprite.Height()};
  Erase_Hand();
  if (Loop_Host.Window) Blit(Loop_Host.Window->Front(), area.x, area.y, Stage.Picture(), area.x, area.y, area.w, area.h);
}
