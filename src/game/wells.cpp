/*
 * Defines the wells' pieces and stock, and places a piece's picture centred in its well box, with
 * well 4 at a fixed height.
 */
#include "game/wells.h"

#include "common/conventions.h"
#include "game/shapes.h"

std::array<WellPiece, kWellCount + 1> Wells;
std::array<std::int32_t, kWellCount + 1> WellStock;

namespace {
constexpr int kWellLeft = 671, kWellSize = 90, kWellPitch = 122, kWellTopOffset = 57, kWell4Y = 442;
}

void Centre_In_Well(WellPiece& piece, int well, int shape) {
  // A shape number that Is_Shape refuses is measured as entry 0.
  const WellShape& s = Is_Shape(shape) ? WellShapes[shape] : WellShapes[0];
  piece.X = std::int32_t(kWellLeft + Int((kWellSize - s.Width) / 2.0) + s.AdjustX);
  // Wells 1 to 3 stack kWellPitch apart, so well 1's box top is 122 - 57 = 65 and well 3's is 309.
  piece.Y = well == kSingleCrystalWell
                ? kWell4Y
                : std::int32_t(kWellPitch * well - kWellTopOffset + Int((kWellSize - s.Height) / 2.0) + s.AdjustY);
}
