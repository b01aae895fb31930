// The piece generator: a new piece for a Crystal Well, and the test whether a
// piece could be laid anywhere on the map.
#pragma once

#include <array>
#include <cstdint>

// A piece as the fit test sees it: its class (first shape), rotation, and
// crystals 1..Count with their colours and map-scale offsets.
struct PieceRecord {
  std::int32_t Shape = 0;
  std::int32_t Rotation = 0;
  std::int32_t Count = 0;
  std::array<std::int32_t, 8> Colour{};
  std::array<std::int32_t, 8> X{}, Y{};
};

// The piece waiting in well w.
PieceRecord Piece_Of_Well(int well);

// Fills Wells(well) with a new piece. With checkFit, a piece that fits
// nowhere is drawn again half of the time.
void Generate_Piece(int well, bool checkFit);

// True when some rotation of the piece's class can be laid somewhere on the
// map. Reads the map only.
bool Piece_Fits_Map(const PieceRecord& piece);

// The cell whose picture is at (x, y), found through the columns' first
// cells; 0 when there is none.
int Cell_At_Position(std::int32_t x, std::int32_t y);
