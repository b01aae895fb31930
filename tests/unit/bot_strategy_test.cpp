// The bot's reasoning on small hand-made maps: the lines between castles,
// what laying crystals leads to, the cost of a line, and the move it chooses.
#include <gtest/gtest.h>

#include <algorithm>

#include "bot_strategy.h"
#include "game/board.h"
#include "game/piece_file.h"
#include "game/shapes.h"
#include "plan_map.h"
#include "plan_state.h"
#include "support/audio_fixture.h"

namespace {
constexpr int kColumn = 5;
int At(int row, int column = kColumn) { return Cell_At(column, row); }

class BotStrategyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bin = Program_Folder_For_Tests();
    Load_Pieces(bin + "/pieces1.dat", bin + "/pieces2.dat");
    ASSERT_EQ(BoardShapes[1].CrystalCount, 1) << "pieces1.dat in " << bin;
    Board = {};
    Place_Cells();
  }

  void Set(int cell, std::int32_t content, int knights = 0) {
    Board[std::size_t(cell)].Content = content;
    Board[std::size_t(cell)].Base = Is_Crystal(content) ? kEmptyHex : content;
    Board[std::size_t(cell)].Knights = knights;
  }
  void Lock(int cell, std::int32_t colour) {
    Board[std::size_t(cell)].Content = Board[std::size_t(cell)].Base = colour;
  }
  // A knight in column 5, row 2, above `length` hexes and a white castle.
  void Road(int length) {
    Set(At(2), kKnightCastle, 1);
    for (int r = 3; r < 3 + length; ++r) Set(At(r), kEmptyHex);
    Set(At(3 + length), kWhiteCastle);
  }
  // A field of plain hexes no line crosses (columns 12..14, rows 2..6).
  void Field() {
    for (int c = 12; c <= 14; ++c)
      for (int r = 2; r <= 6; ++r) Set(At(r, c), kEmptyHex);
  }
  void Build() {
    map_.Build(Board, BoardShapes);
    state_ = PlanState::From_Board(Board);
  }
  BotStrategy Strategy(PlanColours colours = {0xFC, true}) {
    PlanState empty = state_;
    for (std::size_t k = 1; k <= kCellCount; ++k)
      if (Is_Crystal(empty.content[k])) empty.content[k] = empty.base[k];
    return BotStrategy(map_, colours, empty);
  }
  static SeenPiece Single(int well, int colour) {
    SeenPiece piece;
    piece.well = well;
    piece.shape = 1;
    piece.colours[1] = colour;
    return piece;
  }
  static SeenPiece Pair(int well, int a, int b) {
    SeenPiece piece;
    piece.well = well;
    piece.shape = ShapeClassStart[1];
    piece.colours[1] = a;
    piece.colours[2] = b;
    return piece;
  }

  PlanMap map_;
  PlanState state_;
};

TEST_F(BotStrategyTest, LinesRunBetweenTwoCastlesOverTwoOrMoreCells) {
  Road(3);
  Set(At(8), kBrownCastle);  // a hole between it and the white castle: no line
  Set(At(9), kEmptyHex);
  Set(At(10), kBrownCastle);  // one hex between two castles: too short
  Set(At(5, kColumn + 1), kEmptyHex);  // beside the road, ends at a hole
  Build();
  ASSERT_EQ(map_.Lines().size(), 1u);
  const PlanLine& line = map_.Lines()[0];
  EXPECT_EQ(line.end_a, At(2));
  EXPECT_EQ(line.end_b, At(6));
  EXPECT_EQ(line.cells, (std::vector<int>{At(3), At(4), At(5)}));
  EXPECT_EQ(map_.Line_Through(At(4), 0), 0);
  EXPECT_EQ(map_.Line_Through(At(4), 1), kNoLine);
  EXPECT_EQ(map_.Line_Through(At(5, kColumn + 1), 0), kNoLine);
}

TEST_F(BotStrategyTest, FootprintsFollowTheShapesAndTheirRotations) {
  Build();
  EXPECT_EQ(map_.Cells_Of(1, At(4)), (std::vector<int>{At(4)}));
  // Every rotation of a pair covers its anchor and one neighbour of it.
  for (int r = 0; r < 6; ++r) {
    const Footprint& cells = map_.Cells_Of(ShapeClassStart[1] + r, At(6));
    ASSERT_EQ(cells.size(), 2u) << "rotation " << r;
    EXPECT_EQ(cells[0], At(6));
    bool neighbour = false;
    for (Direction d : {Direction::Up, Direction::Down, Direction::DownRight, Direction::UpLeft, Direction::UpRight,
                        Direction::DownLeft})
      neighbour = neighbour || Neighbour(At(6), d) == cells[1];
    EXPECT_TRUE(neighbour) << "rotation " << r;
  }
  // The bottom cell of the first column has two neighbours on the map (up
  // and up-right): four of the six rotations would leave the map.
  int off_the_map = 0;
  for (int r = 0; r < 6; ++r) off_the_map += map_.Cells_Of(ShapeClassStart[1] + r, At(13, 0)).empty() ? 1 : 0;
  EXPECT_EQ(off_the_map, 4);
}

TEST_F(BotStrategyTest, LayingFollowsBridgesAsTheRulesDo) {
  struct Case {
    const char* what;
    std::vector<LaidCrystal> laid;
    int moved, saved, collapses;
    std::int32_t knight_castle_after;  // content of the knight's castle afterwards
  };
  // Knight (row 2) -> brown castle (row 5) -> white castle (row 8); the lower
  // line already holds one crystal of colour 3.
  const Case cases[] = {
      {"one-coloured: the knight walks on along the waiting bridge",
       {{At(3), 3}, {At(4), 3}, {At(7), 3}}, 2, 1, 0, kBrownCastle},
      {"one-coloured, the lower line unfinished: the knight waits halfway", {{At(3), 3}, {At(4), 1}}, 1, 0, 0,
       kBrownCastle},
      {"mixed: the line collapses and the knight stays", {{At(3), 3}, {At(4), 4}}, 0, 0, 1, kKnightCastle},
      {"not full: nothing happens", {{At(3), 3}}, 0, 0, 0, kKnightCastle},
  };
  for (const Case& c : cases) {
    Board = {};
    Place_Cells();
    Set(At(2), kKnightCastle, 1);
    Set(At(3), kEmptyHex);
    Set(At(4), kEmptyHex);
    Set(At(5), kBrownCastle);
    Set(At(6), 3);
    Set(At(7), kEmptyHex);
    Set(At(8), kWhiteCastle);
    Build();
    LayOutcome outcome = Lay_And_Resolve(map_, state_, c.laid);
    EXPECT_EQ(outcome.knights_moved, c.moved) << c.what;
    EXPECT_EQ(outcome.knights_saved, c.saved) << c.what;
    EXPECT_EQ(outcome.collapses, c.collapses) << c.what;
    EXPECT_EQ(state_.content[std::size_t(At(2))], c.knight_castle_after) << c.what;
    if (c.collapses > 0) EXPECT_EQ(state_.content[std::size_t(At(3))], kEmptyHex) << "the crystals go: " << c.what;
  }
}

TEST_F(BotStrategyTest, LineCostCountsCrystalsStillToLayAndWhatBlocksThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::int32_t>> cells;  // row, content (negative: a locked stone)
    PlanColours colours;
    double cost;
  };
  const double blocked = 2 + 4 + kBlockedExtra;  // two empty hexes to fill, then four to lay again
  const Case cases[] = {
      {"four empty hexes", {}, {0xFC, false}, 4},
      {"one crystal laid", {{3, 2}}, {0xFC, false}, 3},
      {"a multi-coloured crystal serves any colour", {{3, 1}, {4, 5}}, {0xFC, false}, 2},
      {"a hex of colour 4 among pieces of every colour", {{4, 11}}, {0xFC, false}, 4},
      {"hexes of colours 3 and 4 need a multi-coloured crystal", {{3, 10}, {4, 11}}, {0xFC, true}, 4 + kMultiExtra},
      {"hexes of colours 3 and 4 without multi-coloured crystals", {{3, 10}, {4, 11}}, {0xFC, false}, kNoRoute},
      {"crystals of two colours: fill, collapse, build again", {{3, 2}, {4, 3}}, {0xFC, false}, blocked},
      {"locked stones of two colours", {{3, -2}, {4, -3}}, {0xFC, true}, kNoRoute},
      {"a locked stone sets the colour", {{3, -2}, {4, 3}}, {0xFC, true}, blocked},
  };
  for (const Case& c : cases) {
    Board = {};
    Place_Cells();
    Road(4);
    for (auto [row, content] : c.cells) {
      if (content < 0) {
        Lock(At(row), -content);
      } else {
        Set(At(row), content);
      }
    }
    Build();
    EXPECT_DOUBLE_EQ(Line_Cost(map_, state_, c.colours, 0), c.cost) << c.what;
  }
}

TEST_F(BotStrategyTest, CompletesAOnePieceBridgeWhenOneExists) {
  Road(2);
  Field();
  Build();
  BotStrategy strategy = Strategy();
  BotMove move = strategy.Choose(state_, {Single(4, 6), Pair(1, 3, 3), Pair(2, 2, 5)});
  ASSERT_EQ(move.kind, BotMove::kLay);
  EXPECT_EQ(move.well, 1) << "the one-coloured pair fills the whole road";
  std::vector<int> cells = move.cells;
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, (std::vector<int>{At(3), At(4)}));
  PlanState after = state_;
  EXPECT_EQ(Lay_And_Resolve(map_, after, {{cells[0], 3}, {cells[1], 3}}).knights_saved, 1);
}

TEST_F(BotStrategyTest, LaysAwayFromTheOnlyLineWhenTheColourWouldBlockIt) {
  Road(3);
  Set(At(3), 2);  // the road is colour 2 from now on
  Field();
  Build();
  BotMove move = Strategy().Choose(state_, {Single(4, 5)});
  ASSERT_EQ(move.kind, BotMove::kLay);
  ASSERT_EQ(move.cells.size(), 1u);
  EXPECT_NE(move.cells[0], At(4));
  EXPECT_NE(move.cells[0], At(5));
  EXPECT_GE(Column_Of(move.cells[0]), 12) << "on the field no line crosses";
}

TEST_F(BotStrategyTest, ThrowsAUselessPieceIntoTheCauldron) {
  // No free hex but the road's, and the piece's colour would block the road.
  Road(3);
  Set(At(3), 2);
  Build();
  BotMove move = Strategy().Choose(state_, {Single(4, 5)});
  EXPECT_EQ(move.kind, BotMove::kCauldron);
  EXPECT_EQ(move.well, 4);
  // A piece that fits nowhere goes there too.
  Set(At(5), 2);
  Build();
  move = Strategy().Choose(state_, {Pair(2, 5, 5)});
  EXPECT_EQ(move.kind, BotMove::kCauldron);
  EXPECT_EQ(move.well, 2);
}

TEST_F(BotStrategyTest, OpensACrystalBallOnlyWhenNothingSeenHelps) {
  Road(2);
  Field();
  Build();
  SeenPiece ball;
  ball.well = 2;
  ball.hidden = true;
  EXPECT_EQ(Strategy().Choose(state_, {ball, Pair(1, 3, 3)}).kind, BotMove::kLay);
  BotMove move = Strategy().Choose(state_, {ball, Pair(1, 3, 4)});
  EXPECT_EQ(move.kind, BotMove::kOpenBall);
  EXPECT_EQ(move.well, 2);
}
}  // namespace
