/*
 * Tests the hex board's geometry and content codes. Neighbour is checked at the edges and against
 * the screen positions that Place_Cells assigns, with 0 as the answer for "no such cell".
 * Place_Cells is also checked to shift every cell by the current level's vertical map offset. The
 * content predicates and Accepts are pinned down code by code. Geometry tests rely on
 * Reset_Game_Model and Place_Cells having filled Board first.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "game/board.h"
#include "support/game_fixture.h"

namespace {
struct NeighbourCase {
  int cell;
  Direction direction;
  int expected;
};

TEST(BoardGeometry, NeighboursAtTheEdges) {
  // The cases show columns alternating between 14 cells (1..14) and 13 cells (15..27), numbered
  // top to bottom. Cell 0 and cell 258 are off the board and have no neighbours.
  const NeighbourCase cases[] = {
      {1, Direction::Up, 0},          {1, Direction::Down, 2},         {1, Direction::UpRight, 0},
      {1, Direction::UpLeft, 0},      {1, Direction::DownRight, 15},   {1, Direction::DownLeft, 0},
      {14, Direction::Up, 13},        {14, Direction::Down, 0},        {14, Direction::DownRight, 0},
      {14, Direction::DownLeft, 0},   {14, Direction::UpRight, 27},    {15, Direction::Up, 0},
      {15, Direction::UpRight, 28},   {15, Direction::UpLeft, 1},      {15, Direction::DownLeft, 2},
      {15, Direction::DownRight, 29}, {27, Direction::Down, 0},        {27, Direction::DownRight, 41},
      {27, Direction::DownLeft, 14},  {244, Direction::Up, 0},         {244, Direction::UpLeft, 0},
      {244, Direction::UpRight, 0},   {244, Direction::DownLeft, 231}, {257, Direction::Up, 256},
      {257, Direction::Down, 0},      {257, Direction::DownRight, 0},  {257, Direction::UpRight, 0},
      {257, Direction::UpLeft, 243},  {257, Direction::DownLeft, 0},   {0, Direction::Down, 0},
      {258, Direction::Up, 0},
  };
  for (const NeighbourCase& c : cases)
    EXPECT_EQ(Neighbour(c.cell, c.direction), c.expected) << "cell " << c.cell << " direction " << int(c.direction);
}

// Every step lands on the cell at the matching screen offset, and every cell
// at such an offset is found: the steps and edge tests agree with the picture.
TEST(BoardGeometry, StepsMatchScreenPositions) {
  // Every cell needs a screen position before offsets can be compared.
  Reset_Game_Model(false);
  Fill_Board(kEmptyHex);
  // Vertical steps are 34 pixels. Diagonal steps are 31 across and 17 (half of 34) up or down.
  const std::tuple<Direction, int, int> offsets[] = {
      {Direction::Up, 0, -34},        {Direction::Down, 0, 34},       {Direction::DownRight, 31, 17},
      {Direction::UpLeft, -31, -17},  {Direction::UpRight, 31, -17},  {Direction::DownLeft, -31, 17},
  };
  for (int k = 1; k <= kCellCount; ++k)
    for (auto [direction, dx, dy] : offsets) {
      int expected = 0;
      // Brute force over all cells. `expected` stays 0 when no cell sits at the offset, which is
      // exactly what Neighbour must return at an edge.
      for (int j = 1; j <= kCellCount; ++j)
        if (Board[j].X == Board[k].X + dx && Board[j].Y == Board[k].Y + dy) expected = j;
      ASSERT_EQ(Neighbour(k, direction), expected) << "cell " << k << " direction " << int(direction);
    }
}

TEST(BoardGeometry, PlaceCellsFollowsTheMapShift) {
  Reset_Game_Model(false);
  // Cell number with its x and y at zero offset. Each expected y adds the offset: cell 1 at offset
  // -17 must sit at 29 - 17 = 12.
  const std::tuple<int, int, int> cells[] = {{1, 36, 29}, {14, 36, 471}, {15, 67, 46}, {257, 594, 471}};
  for (int offset : {0, 10, -17}) {
    Game.Level = 5;
    Levels[5].MapOffsetY = offset;
    Place_Cells();
    for (auto [k, x, y] : cells) {
      EXPECT_EQ(Board[k].X, x) << "cell " << k;
      EXPECT_EQ(Board[k].Y, y + offset) << "cell " << k;
    }
  }
  // Level 0 has no entry in Levels, so no offset applies and cell 1 returns to y = 29.
  Game.Level = 0;  // outside the table: no shift
  Place_Cells();
  EXPECT_EQ(Board[1].Y, 29);
}

TEST(BoardContent, PredicatesTreatUnknownCodesAsHoles) {
  struct Case {
    std::int32_t code;
    bool crystal, free, castle, knights, hole;
  };
  // Codes 1..7 are crystals, 8..14 free hexes, 197, 198 and 201 castles (201 also a knight group).
  // Every other code tried, negatives included, counts as a hole.
  const Case cases[] = {
      {0, false, false, false, false, true},   {1, true, false, false, false, false},
      {7, true, false, false, false, false},   {8, false, true, false, false, false},
      {14, false, true, false, false, false},  {15, false, false, false, false, true},
      {100, false, false, false, false, true}, {196, false, false, false, false, true},
      {197, false, false, true, false, false}, {198, false, false, true, false, false},
      {201, false, false, true, true, false},  {202, false, false, false, false, true},
      {-1, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Is_Crystal(c.code), c.crystal) << c.code;
    EXPECT_EQ(Is_Free_Hex(c.code), c.free) << c.code;
    EXPECT_EQ(Is_Castle(c.code), c.castle) << c.code;
    EXPECT_EQ(Is_Knight_Group(c.code), c.knights) << c.code;
    EXPECT_EQ(Is_Hole(c.code), c.hole) << c.code;
    // A line ends at either a hole or a castle, never at a crystal or a free hex.
    EXPECT_EQ(Is_Line_End(c.code), c.hole || c.castle) << c.code;
  }
}

TEST(BoardContent, AcceptanceRule) {
  struct Case {
    std::int32_t content, colour;
    bool accepted;
  };
  // Colours 0 and 8 are refused even on content 8. Crystals, castles, holes and content 150 refuse
  // every colour tried.
  const Case cases[] = {
      {8, 1, true},   {8, 4, true},    {10, 3, true},  {10, 4, false}, {14, 7, true},  {14, 1, true},
      {9, 1, true},   {3, 3, false},   {1, 1, false},  {197, 1, false}, {0, 2, false}, {15, 8, false},
      {8, 0, false},  {8, 8, false},   {150, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Accepts(c.content, c.colour), c.accepted) << "content " << c.content << " colour " << c.colour;
}
}  // namespace
