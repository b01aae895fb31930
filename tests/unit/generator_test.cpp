/*
 * Tests Generate_Piece, which fills one well's WellPiece record from the current level's settings
 * and the Game globals, plus the helpers Piece_Fits_Map and Cell_At_Position. The fixture resets
 * the model and sets level 5 on Normal with 15 shape classes, mask 0x7F and an empty board. Tests
 * then change Levels, difficulty, hints or the board before drawing. Random outcomes are checked
 * as shares over many draws within a tolerance.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "game/generator.h"
#include "support/game_fixture.h"

namespace {
constexpr int kDraws = 4000;

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Game_Model();
    Game.Level = 5;
    Game.Difficulty = kNormal;
    LevelRecord& level = Levels[5];
    level.ShapeClasses = 15;
    level.ColourMask = 0x7F;
    level.MultiCrystalPieces = 1;
    level.CrystalBallChance = 0;
    Fill_Board(kEmptyHex);
  }
  LevelRecord& Level() { return Levels[Game.Level]; }
  // Shape holds the first shape index of a class and Rotation is added to reach the turned shape,
  // as Crystals_Of_Well does.
  static int Class_Of_Well(int well) { return Class_Of_Start(Wells[well].Shape); }
  static int Crystals_Of_Well(int well) { return WellShapes[Wells[well].Shape + Wells[well].Rotation].CrystalCount; }
};

// Only colour 2 allowed: every crystal is colour 2, whatever the mixing draws.
TEST_F(Generator, SingleColourMaskColoursEveryCrystal) {
  Level().ColourMask = 2;
  for (int level : {2, 5}) {
    Game.Level = level;
    // Copies level 5's settings so the level number is the only difference between the two rounds.
    Levels[level] = Levels[5];
    for (int i = 0; i < kDraws; ++i) {
      int well = 1 + i % 3;
      Generate_Piece(well, false);
      for (int c = 1; c <= Crystals_Of_Well(well); ++c) ASSERT_EQ(Wells[well].Colour[c], 2) << "draw " << i;
    }
    if (level < 4) {
      Generate_Piece(4, false);
      EXPECT_EQ(Wells[4].Colour[1], 2);
    }
  }
}

TEST_F(Generator, FourthWellOffersMultiCrystalsFromLevelFour) {
  struct Case {
    int level;
    std::int32_t mask;
  };
  // Level 3 with all colours checks the plain draws; on levels 4 and 12, masks that leave out bit
  // 0 still give colour 1, so from level 4 the mask does not decide well 4's colour.
  for (Case c : {Case{3, 0x7F}, Case{4, 0x7F}, Case{4, 0x02}, Case{12, 0x04}}) {
    Game.Level = c.level;
    Levels[c.level] = Levels[5];
    Levels[c.level].ColourMask = c.mask;
    std::set<int> colours;
    for (int i = 0; i < 500; ++i) {
      Generate_Piece(4, true);
      ASSERT_EQ(Wells[4].Shape, 1);
      ASSERT_EQ(Wells[4].Rotation, 0);
      colours.insert(Wells[4].Colour[1]);
      // Well 4's piece is placed at 671 + 34, 442.
      EXPECT_EQ(Wells[4].X, 671 + 34);
      EXPECT_EQ(Wells[4].Y, 442);
    }
    if (c.level >= 4)
      EXPECT_EQ(colours, std::set<int>{1}) << "level " << c.level;
    else
      EXPECT_EQ(colours, (std::set<int>{2, 3, 4, 5, 6, 7})) << "level " << c.level;
  }
}

TEST_F(Generator, CrystalBallChance) {
  struct Case {
    int difficulty, chance;
    double hidden;  // expected share of hidden pieces
  };
  // At 100 percent the hidden share is 0.15, 0.2 and 0.4 on Easy, Normal and Hard; 50 percent on
  // Hard gives 0.5 × 0.4 = 0.2.
  for (Case c : {Case{kNormal, 0, 0}, Case{kEasy, 100, 0.15}, Case{kNormal, 100, 0.2}, Case{kHard, 100, 0.4},
                 Case{kHard, 50, 0.2}}) {
    Game.Difficulty = c.difficulty;
    Level().CrystalBallChance = c.chance;
    int hidden = 0;
    for (int i = 0; i < kDraws; ++i) {
      Generate_Piece(2, false);
      hidden += Wells[2].Hidden;
    }
    EXPECT_NEAR(hidden / double(kDraws), c.hidden, 0.025) << "difficulty " << c.difficulty << " chance " << c.chance;
  }
}

TEST_F(Generator, FirstWellShowsNoBallWhileItsHintIsDue) {
  Level().CrystalBallChance = 100;
  Game.Difficulty = kHard;
  // While the crystal ball hint has a showing left, well 1 never hides its piece; well 2 on Hard
  // at 100 percent expects about 0.4 × 500 = 200.
  RulesOptions.ShowHints = true;
  Hints[kCrystalBallHint].TimesLeft = 1;
  int hidden1 = 0, hidden2 = 0;
  for (int i = 0; i < 500; ++i) {
    Generate_Piece(1, false);
    Generate_Piece(2, false);
    hidden1 += Wells[1].Hidden;
    hidden2 += Wells[2].Hidden;
  }
  EXPECT_EQ(hidden1, 0);
  EXPECT_GT(hidden2, 100);
}

// On a map with `free` free hexes and `crystals` crystals, the share of draws
// that escape the full-map test, measured as the share of classes 2 and up
// against a map that does not trigger it.
double Share_Of_Larger_Classes(int free, int crystals) {
  Fill_Board(kNoHex);
  for (int k = 1; k <= free; ++k) Board[k].Content = kEmptyHex;
  for (int k = free + 1; k <= free + crystals; ++k) Board[k].Content = 2;
  int larger = 0;
  // Three times kDraws, since the result is divided by another estimate.
  for (int i = 0; i < 3 * kDraws; ++i) {
    Generate_Piece(1, false);
    larger += Class_Of_Start(Wells[1].Shape) >= 2;
  }
  return larger / double(3 * kDraws);
}

TEST_F(Generator, FullMapTestAsksForSmallPieces) {
  double baseline = Share_Of_Larger_Classes(20, 6);  // neither condition: 14 more free hexes, ratio 0.3
  struct Case {
    int free, crystals;
    double kept;  // share of draws not forced to class 0 or 1 on Normal
  };
  // (10, 6) and (100, 94) each meet one condition, giving 0.75 and 0.9; (10, 10) meets both and
  // the factors multiply to 0.675; with no free hex the share is kept whole. Dividing by the
  // baseline compares only the reduction.
  for (Case c : {Case{10, 6, 0.75}, Case{100, 94, 0.9}, Case{10, 10, 0.75 * 0.9}, Case{0, 50, 1.0}})
    EXPECT_NEAR(Share_Of_Larger_Classes(c.free, c.crystals) / baseline, c.kept, 0.04)
        << c.free << " free hexes, " << c.crystals << " crystals";
}

TEST_F(Generator, OneShapeClassGivesTheSingleCrystalUnlessMovedUp) {
  // With one class allowed, pieces come from classes up to 2, and the single crystal (shape 1)
  // takes 0.9, 0.8 and 0.7 of draws on Easy, Normal and Hard.
  Level().ShapeClasses = 1;
  for (auto [difficulty, single] : {std::pair{kEasy, 0.9}, std::pair{kNormal, 0.8}, std::pair{kHard, 0.7}}) {
    Game.Difficulty = difficulty;
    int singles = 0;
    for (int i = 0; i < kDraws; ++i) {
      Generate_Piece(3, false);
      ASSERT_LE(Class_Of_Well(3), 2);
      singles += Wells[3].Shape == 1;
    }
    EXPECT_NEAR(singles / double(kDraws), single, 0.025) << "difficulty " << difficulty;
  }
}

// Data that the level compiler refuses still never hangs the generator or
// leaves the class table.
TEST_F(Generator, GuardsAgainstBrokenLevelData) {
  struct Case {
    std::int32_t classes, mask;
  };
  // Class counts of 40 and -3 lie outside 1 to 15, and masks 0 and 0x80 allow none of the seven
  // colours; every draw must still give a class of 0 or more and colours 1 to 7.
  for (Case c : {Case{40, 0x7F}, Case{-3, 0x7F}, Case{15, 0}, Case{15, 0x80}}) {
    Level().ShapeClasses = c.classes;
    Level().ColourMask = c.mask;
    Game.Level = 2;
    Levels[2] = Level();
    for (int i = 0; i < 300; ++i)
      for (int well = 1; well <= 4; ++well) {
        Generate_Piece(well, true);
        ASSERT_GE(Class_Of_Well(well), 0);
        for (int k = 1; k <= Crystals_Of_Well(well); ++k) {
          ASSERT_GE(Wells[well].Colour[k], 1);
          ASSERT_LE(Wells[well].Colour[k], 7);
        }
      }
    // Restores level 5 so the next case's Level() writes into level 5 again.
    Game.Level = 5;
  }
}

TEST_F(Generator, FillsTheWholeWellRecord) {
  Level().ShapeClasses = 15;
  for (int i = 0; i < 300; ++i) {
    Wells[2].Highlighted = true;
    Generate_Piece(2, true);
    const WellPiece& w = Wells[2];
    ASSERT_GE(Class_Of_Start(w.Shape), 0);
    ASSERT_LT(w.Rotation, w.Shape == 1 ? 1 : 6);
    EXPECT_FALSE(w.Highlighted);
    EXPECT_EQ(w.AppearStep, 20);
    const WellShape& s = WellShapes[w.Shape + w.Rotation];
    // Centres the shape in a 90-pixel box at (671, 187) and adds its adjustment: a shape 35 wide
    // gets floor(55 / 2) = 27, so X = 698 + AdjustX; floor also rounds negative halves down for
    // shapes wider than 90.
    EXPECT_EQ(w.X, 671 + int(std::floor((90 - s.Width) / 2.0)) + s.AdjustX);
    EXPECT_EQ(w.Y, 187 + int(std::floor((90 - s.Height) / 2.0)) + s.AdjustY);
    // Slots past the crystal count must be zero, so nothing is left from the well's previous
    // piece.
    for (int k = s.CrystalCount + 1; k <= 7; ++k) EXPECT_EQ(w.Colour[k], 0);
  }
}

TEST_F(Generator, UnplaceablePiecesAreStillOffered) {
  // No cell is free, so nothing can be placed, yet every draw must still finish with a shape.
  Fill_Board(2);  // no free hex: nothing fits
  for (int i = 0; i < 1000; ++i) {
    Generate_Piece(1, true);
    ASSERT_GE(Wells[1].Shape, 1);
  }
}

// Count comes from the board shape of the given rotation, and colours fill slots from 1.
PieceRecord Piece(int cls, int rotation, std::initializer_list<int> colours) {
  PieceRecord p;
  p.Shape = ShapeClassStart[cls];
  p.Rotation = rotation;
  p.Count = BoardShapes[p.Shape + rotation].CrystalCount;
  int i = 1;
  for (int c : colours) p.Colour[i++] = c;
  return p;
}

TEST_F(Generator, PieceFitsMap) {
  auto vertical_run = [](std::initializer_list<std::int32_t> contents) {
    Fill_Board(kNoHex);
    int k = Cell_At(9, 4);
    for (std::int32_t c : contents) Board[k++].Content = c;
  };
  struct Case {
    const char* name;
    std::initializer_list<std::int32_t> run;
    int cls, rotation;
    std::initializer_list<int> colours;
    bool fits;
  };
  const Case cases[] = {
      {"three in a row held across the run", {8, 8, 8}, 2, 1, {2, 2, 2}, true},
      {"four in a row on three hexes", {8, 8, 8}, 5, 0, {2, 2, 2, 2}, false},
      {"triangle on a straight run", {8, 8, 8, 8}, 4, 0, {2, 2, 2}, false},
      {"own coloured hexes", {10, 10}, 1, 1, {3, 3}, true},
      {"another colour's hex", {10, 8}, 1, 0, {4, 4}, false},
      {"multi-coloured on coloured hexes", {10, 11}, 1, 2, {1, 1}, true},
      {"over a locked stone", {8, 3, 8}, 2, 0, {3, 3, 3}, false},
      {"single crystal, one free hex", {2, 8, 2}, 0, 0, {5}, true},
      {"single crystal, no free hex", {2, 197, 2}, 0, 0, {5}, false},
      {"no crystal at all", {8, 8}, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    vertical_run(c.run);
    PieceRecord p = Piece(c.cls, c.rotation, c.colours);
    // Without colours the count is forced to 0, testing a piece with no crystal.
    if (c.colours.size() == 0) p.Count = 0;
    EXPECT_EQ(Piece_Fits_Map(p), c.fits) << c.name;
  }
  // A diagonal run: upright pieces do not fit it, turned ones do, and the
  // test turns the piece whatever rotation it is held in.
  Fill_Board(kNoHex);
  for (int k = Cell_At(6, 4), i = 0; i < 3; ++i, k = Neighbour(k, Direction::DownRight)) Board[k].Content = kEmptyHex;
  EXPECT_TRUE(Piece_Fits_Map(Piece(2, 0, {5, 5, 5}))) << "three in a row held upright";
  EXPECT_TRUE(Piece_Fits_Map(Piece(2, 3, {5, 5, 5}))) << "three in a row held upside down";
  EXPECT_FALSE(Piece_Fits_Map(Piece(3, 0, {5, 5, 5}))) << "bent three";
  Fill_Board(kEmptyHex);
  EXPECT_TRUE(Piece_Fits_Map(Piece(14, 4, {2, 3, 4, 5, 6, 7, 1}))) << "a flower on an empty map";
}

TEST_F(Generator, CellAtPositionUsesTheCellPositions) {
  // Only the exact stored position matches: one pixel down or 14 pixels right of cell 1's gives 0.
  EXPECT_EQ(Cell_At_Position(36, 29), 1);
  EXPECT_EQ(Cell_At_Position(67, 46), 15);
  EXPECT_EQ(Cell_At_Position(594, 471), 257);
  EXPECT_EQ(Cell_At_Position(36, 30), 0);
  EXPECT_EQ(Cell_At_Position(50, 29), 0);
}
}  // namespace
