// The shipped piece files: every class turns truly, crystals sit on the map
// lattice, and every picture fits its well.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {
// A crystal offset in map steps: columns across and half rows down.
std::pair<int, int> Lattice_Of(int x, int y, int column_step, int half_row_step) {
  // Reports, but does not stop on, an offset that is not a whole number of steps, then divides to
  // get lattice coordinates: with x = 62 and y = 51 at steps 31 and 17 the result is (2, 3).
  EXPECT_EQ(x % column_step, 0) << "x " << x;
  EXPECT_EQ(y % half_row_step, 0) << "y " << y;
  return {x / column_step, y / half_row_step};
}

// The offset of crystal i from crystal 1 on an ideal hex grid with
// neighbours one unit apart (y down).
std::pair<double, double> Ideal(const BoardShape& s, int i) {
  // Both offsets are measured from crystal 1, so crystal 1 sits at the origin and stays there
  // under any rotation; this is why crystal numbering has to match between rotations.
  auto [c1, h1] = Lattice_Of(s.CrystalX[1], s.CrystalY[1], 31, 17);
  auto [c, h] = Lattice_Of(s.CrystalX[i], s.CrystalY[i], 31, 17);
  // A column step becomes √3/2 across and a half-row step becomes 0.5 down, so a neighbour one
  // column over and half a row down is exactly one unit away: √(3/4 + 1/4) = 1.
  return {(c - c1) * std::sqrt(3.0) / 2, (h - h1) * 0.5};
}

class ShapeData : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Game_Model(); }
};

TEST_F(ShapeData, EveryRotationIsATrueRotationOfRotationZero) {
  // Rotation 0 of class q is stored at ShapeClassStart[q] and rotation r directly after it at
  // ShapeClassStart[q] + r.
  for (int q = 1; q < kClassCount; ++q) {
    const BoardShape& first = BoardShapes[ShapeClassStart[q]];
    for (int r = 1; r < kRotations; ++r) {
      const BoardShape& turned = BoardShapes[ShapeClassStart[q] + r];
      ASSERT_EQ(turned.CrystalCount, first.CrystalCount) << "class " << q;
      double angle = r * M_PI / 3;  // clockwise on the screen, y pointing down
      for (int i = 1; i <= first.CrystalCount; ++i) {
        auto [x, y] = Ideal(first, i);
        auto [tx, ty] = Ideal(turned, i);
        // This is the standard rotation matrix. Because every value is built from √3/2 and 1/2,
        // the 1e-9 tolerance only has to absorb floating-point rounding.
        EXPECT_NEAR(tx, x * std::cos(angle) - y * std::sin(angle), 1e-9) << "class " << q << " rotation " << r
                                                                          << " crystal " << i;
        EXPECT_NEAR(ty, x * std::sin(angle) + y * std::cos(angle), 1e-9) << "class " << q << " rotation " << r
                                                                          << " crystal " << i;
      }
    }
  }
}

TEST_F(ShapeData, CrystalsLandOnDistinctLatticeCellsAtBothScales) {
  // Each board shape has a well shape with the same index, and the two must list their crystals in
  // the same order.
  for (int n = 1; n <= kShapeCount; ++n) {
    const BoardShape& b = BoardShapes[n];
    const WellShape& w = WellShapes[n];
    ASSERT_GE(b.CrystalCount, 1);
    ASSERT_EQ(w.CrystalCount, b.CrystalCount);
    std::set<std::pair<int, int>> cells;
    int right = 0, bottom = 0;
    auto first = Lattice_Of(b.CrystalX[1], b.CrystalY[1], 31, 17);
    for (int i = 1; i <= b.CrystalCount; ++i) {
      auto cell = Lattice_Of(b.CrystalX[i], b.CrystalY[i], 31, 17);
      // One column across is half a row down: columns and half rows move together.
      EXPECT_EQ((cell.first - first.first + cell.second - first.second) % 2, 0)
          << "shape " << n << " crystal " << i << " between cells";
      EXPECT_TRUE(cells.insert(cell).second) << "shape " << n << " crystal " << i << " shares a cell";
      // At the well's smaller steps of 16 and 9, crystal i must land on the same lattice cell it
      // has on the board.
      EXPECT_EQ(Lattice_Of(w.CrystalX[i], w.CrystalY[i], 16, 9), cell) << "shape " << n << " well scale";
      // A crystal drawn at x covers 40 pixels across and 34 down, so a crystal at x = 62 gives a
      // Width of 102.
      right = std::max(right, b.CrystalX[i] + 40);
      bottom = std::max(bottom, b.CrystalY[i] + 34);
    }
    EXPECT_EQ(b.Width, right) << "shape " << n;
    EXPECT_EQ(b.Height, bottom) << "shape " << n;
    EXPECT_EQ(b.CrystalX[0], 0);
    EXPECT_EQ(w.CrystalY[0], 0);
  }
}

TEST_F(ShapeData, PicturesStayInsideTheirWells) {
  for (int well = 1; well <= kWellCount; ++well) {
    // The single-crystal well is 35 tall with its top at 437. Every other well is 90 tall with its
    // top at 122·well − 57, so well 1 starts at 65 and well 2 at 187.
    int height = well == kSingleCrystalWell ? 35 : 90, top = well == kSingleCrystalWell ? 437 : 122 * well - 57;
    std::vector<int> shapes;
    // Only shape 1 is tried in the single-crystal well. Every other well is checked with all the
    // remaining shapes.
    if (well == kSingleCrystalWell) shapes = {1};
    else
      for (int n = 2; n <= kShapeCount; ++n) shapes.push_back(n);
    for (int n : shapes) {
      WellPiece piece;
      Centre_In_Well(piece, well, n);
      const WellShape& s = WellShapes[n];
      EXPECT_GE(piece.X, 671) << "shape " << n;
      EXPECT_LE(piece.X + s.Width, 671 + 90) << "shape " << n;
      EXPECT_GE(piece.Y, top) << "shape " << n << " well " << well;
      EXPECT_LE(piece.Y + s.Height, top + height) << "shape " << n << " well " << well;
    }
  }
}

TEST_F(ShapeData, ClassesGrowFromOneToSevenCrystals) {
  EXPECT_EQ(BoardShapes[1].CrystalCount, 1);
  int previous = 1;
  for (int q = 1; q < kClassCount; ++q) {
    int count = BoardShapes[ShapeClassStart[q]].CrystalCount;
    // Every class after the first single crystal has at least two crystals and never fewer than
    // the class before it. The final check after the loop requires the last class to reach exactly
    // seven.
    EXPECT_GE(count, std::max(previous, 2)) << "class " << q;
    EXPECT_LE(count, 7) << "class " << q;
    previous = count;
  }
  EXPECT_EQ(previous, 7);
}
}  // namespace
