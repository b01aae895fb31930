// The drop test: which cells accept which crystal, and how the preview
// claims cells, refuses and follows the piece.
#include <gtest/gtest.h>

#include "support/loop_fixture.h"

namespace {
class DropTest : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    Fill_Board(kEmptyHex);
  }
  // The piece in hand has one crystal per (cell, colour), each exactly over
  // its cell (or moved by dy pixels down).
  void Hold(std::initializer_list<std::pair<int, int>> crystals, int dy = 0) {
    Hand.CarriedX = 0;
    Hand.CarriedY = dy;
    Hand.CarriedCount = 0;
    for (auto [cell, colour] : crystals) {
      CarriedCrystal& c = Hand.CarriedCrystals[++Hand.CarriedCount];
      c.Colour = colour;
      c.X = Board[cell].X;
      c.Y = Board[cell].Y;
    }
  }
  static int Claimed() {
    int n = 0;
    for (int k = 1; k <= kCellCount; ++k) n += Board[k].DropTarget;
    return n;
  }
  // What the calm pass does between frames.
  static void Next_Frame() {
    for (int k = 1; k <= kCellCount; ++k) Board[k].Dirty = false;
  }
};

TEST_F(DropTest, WhichCellAcceptsWhichCrystal) {
  struct Case {
    std::int32_t content;
    int colour;
    bool accepted;
  };
  const Case cases[] = {
      {8, 1, true},     {9, 1, true},     {14, 1, true},     // multi-coloured: every free hex
      {8, 3, true},     {10, 3, true},                         // plain hex, hex of its own colour
      {11, 3, false},   {9, 7, false},                         // a hex of another colour
      {3, 3, false},    {1, 1, false},                         // crystals and locked stones
      {197, 2, false},  {198, 2, false}, {201, 2, false},    // castles
      {0, 2, false},                                           // no hex
  };
  for (const Case& c : cases) {
    Fill_Board(kEmptyHex);
    Board[60].Content = c.content;
    Hold({{60, c.colour}});
    Test_Drop();
    EXPECT_EQ(Hand.DropValid, c.accepted) << "content " << c.content << ", colour " << c.colour;
    EXPECT_EQ(Board[60].DropTarget, c.accepted) << "content " << c.content << ", colour " << c.colour;
    if (c.accepted) {
      EXPECT_EQ(Board[60].PreviewColour, c.colour);
      EXPECT_TRUE(Board[60].Dirty);
    }
  }
}

TEST_F(DropTest, AWholePieceOrNothing) {
  // Three crystals over three plain hexes: all three are claimed.
  Hold({{58, 4}, {59, 4}, {60, 4}});
  Test_Drop();
  EXPECT_TRUE(Hand.DropValid);
  EXPECT_EQ(Claimed(), 3);

  // One crystal over a castle: the preview goes, every claimed cell is redrawn.
  Next_Frame();
  Board[60].Content = kWhiteCastle;
  Test_Drop();
  EXPECT_FALSE(Hand.DropValid);
  EXPECT_EQ(Claimed(), 0);
  EXPECT_TRUE(Board[58].Dirty && Board[59].Dirty);
}

TEST_F(DropTest, RefusedPlacesMakeThePieceInvalid) {
  // Two crystals over one cell: the second finds it claimed.
  Hold({{58, 4}, {58, 4}});
  Test_Drop();
  EXPECT_FALSE(Hand.DropValid);
  EXPECT_EQ(Claimed(), 0);

  // A cell still waiting to be redrawn refuses.
  Next_Frame();
  Board[59].Dirty = true;
  Hold({{58, 4}, {59, 4}});
  Test_Drop();
  EXPECT_FALSE(Hand.DropValid);

  // Half a cell down: the crystals fall between the cells of their column.
  Next_Frame();
  Hold({{58, 4}, {59, 4}}, 17);
  Test_Drop();
  EXPECT_FALSE(Hand.DropValid);
  EXPECT_EQ(Claimed(), 0);

  // Left of the first column: no column at all.
  Next_Frame();
  Hold({{2, 4}});
  Hand.CarriedX = -40;
  Test_Drop();
  EXPECT_FALSE(Hand.DropValid);
}

TEST_F(DropTest, ThePreviewFollowsThePiece) {
  Hold({{58, 4}, {59, 4}});
  Test_Drop();
  ASSERT_TRUE(Hand.DropValid);
  Next_Frame();
  // One cell down: 58 is left behind and redrawn plainly, 60 is new.
  Hand.CarriedY = 34;
  Test_Drop();
  EXPECT_TRUE(Hand.DropValid);
  EXPECT_FALSE(Board[58].DropTarget);
  EXPECT_TRUE(Board[58].Dirty);
  EXPECT_TRUE(Board[59].DropTarget);
  EXPECT_TRUE(Board[60].DropTarget);
  EXPECT_EQ(Claimed(), 2);
}
}  // namespace
