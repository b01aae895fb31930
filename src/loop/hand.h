// The piece in hand: taken from a Crystal Well, carried over the map under
// the mouse, turned, tested against the map (the drop preview) and laid.
#pragma once

#include <array>
#include <cstdint>

#include "game/generator.h"
#include "gfx/pictures.h"

struct CarriedCrystal {
  std::int32_t Colour = 0;  // 1..7 (1 multi-coloured)
  std::int32_t X = 0, Y = 0;  // offsets of the crystal's picture inside the piece picture
};

struct HandState {
  std::int32_t CarriedShape = 0;     // first shape of the piece's class
  std::int32_t CarriedRotation = 0;  // 0..5; the shape number is their sum
  std::int32_t CarriedCount = 0;     // crystals 1..7
  std::array<CarriedCrystal, 8> CarriedCrystals{};  // 1..CarriedCount
  std::int32_t CarriedX = 0, CarriedY = 0;          // top-left of the piece picture
  cBitmap CarriedPicture;                           // the piece at map scale on magenta
  cSpriteBitmaps CarriedSheet;
  cSprite CarriedSprite;
  bool DropValid = false;
  bool Drawn = false;  // the sprite was drawn on the Stage and holds what lay under it
};
extern HandState Hand;

// The shape number of the piece in hand (0 when it is no shape).
int Carried_Shape_Number();
// The piece in hand as the fit test sees it.
PieceRecord Carried_Piece_Record();
// Takes the piece of well w into the hand (the caller takes care of the well
// and of Carrying).
void Pick_Up_Piece(int well);
// Turns the piece by one rotation, keeping each crystal's colour.
void Rotate_Piece();
// Places the piece picture under the mouse.
void Follow_Mouse(int mouse_x, int mouse_y);
// The drop test and preview: marks the cells the piece would cover when every
// crystal finds a cell that accepts it; sets DropValid.
void Test_Drop();
// Clears every drop-target mark (each such cell is redrawn).
void Clear_Drop_Targets();

// The piece on the Stage: drawing saves what lies under it, erasing puts that
// back; both record the area for the window.
void Erase_Hand();
void Draw_Hand();
// Erases the piece from the Stage and the window at once.
void Take_Hand_Off_Screen();
// Copies the area of the piece's last move from the Stage to the window.
void Copy_Hand_To_Window();
