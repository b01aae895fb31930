// Crystal-piece shapes: shape 1 is the single crystal, shapes 2..85 are 14
// classes of six rotations each. Every shape exists at map scale (the carried
// piece and the fit test) and at well scale (the picture in a Crystal Well).
#pragma once

#include <array>
#include <cstdint>

constexpr int kShapeCount = 85;
constexpr int kClassCount = 15;  // classes 0..14
constexpr int kMaxCrystals = 7;
constexpr int kRotations = 6;

// First shape of class q; a piece of class q >= 1 in rotation r is shape start + r.
constexpr std::array<std::int32_t, kClassCount> ShapeClassStart = {1,  2,  8,  14, 20, 26, 32, 38,
                                                                   44, 50, 56, 62, 68, 74, 80};

struct BoardShape {
  std::int32_t CrystalCount = 0;
  std::array<std::int32_t, 8> CrystalX{};  // crystals 1..N, element 0 unused
  std::array<std::int32_t, 8> CrystalY{};
  std::int32_t Width = 0, Height = 0;      // piece picture
  bool operator==(const BoardShape&) const = default;
};

struct WellShape {
  std::int32_t CrystalCount = 0;
  std::array<std::int32_t, 8> CrystalX{};
  std::array<std::int32_t, 8> CrystalY{};
  std::int32_t AdjustX = 0, AdjustY = 0;   // correction added when the piece is centred in its well
  std::int32_t Width = 0, Height = 0;
  bool operator==(const WellShape&) const = default;
};

// Shapes 1..85 (element 0 unused).
extern std::array<BoardShape, kShapeCount + 1> BoardShapes;
extern std::array<WellShape, kShapeCount + 1> WellShapes;

constexpr bool Is_Shape(int shape) { return shape >= 1 && shape <= kShapeCount; }
// The class whose first shape is `shape`, or -1 when it starts no class.
int Class_Of_Start(int shape);
// Number of rotations of the class that starts at `shape` (1 for the single crystal).
constexpr int Rotations_Of(int shape) { return shape == 1 ? 1 : kRotations; }
