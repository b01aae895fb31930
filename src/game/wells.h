// The four Crystal Wells: the piece waiting in each and the stock still to come.
#pragma once

#include <array>
#include <cstdint>

constexpr int kWellCount = 4;
constexpr int kSingleCrystalWell = 4;  // well 4 always offers a single crystal

struct WellPiece {
  std::int32_t Shape = 0;     // first shape of the piece's class; 0: the well is empty
  std::int32_t Rotation = 0;  // 0..5; the shape number is Shape + Rotation
  std::array<std::int32_t, 8> Colour{};  // colour of crystal 1..N, element 0 unused
  bool Hidden = false;        // hidden in a crystal ball until clicked
  bool Highlighted = false;
  std::int32_t AppearStep = 0;
  std::int32_t X = 0, Y = 0;  // screen position of the piece picture
  bool operator==(const WellPiece&) const = default;
};

// Wells 1..4 (element 0 unused).
extern std::array<WellPiece, kWellCount + 1> Wells;
extern std::array<std::int32_t, kWellCount + 1> WellStock;

constexpr bool Is_Well(int well) { return well >= 1 && well <= kWellCount; }

// Places the picture of shape `shape` centred in well w (1..4): sets X and Y.
void Centre_In_Well(WellPiece& piece, int well, int shape);
