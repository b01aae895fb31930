/*
 * Checks that Reset_Level builds a level from its Levels record and the settings in Game, and that
 * the progression calls step between levels. The fixture gives every level the same wells, clock
 * and item counts, so results differ only by the level, mode and difficulty a test sets before
 * calling Reset_Level. Reset_Level is expected to fill Board, Wells and WellStock, scale the clock
 * and items, count knights, reset hints and clear what the previous level left behind. The
 * Progression test works on Game alone, without the fixture.
 */
#include <gtest/gtest.h>

#include "game/generator.h"
#include "game/items.h"
#include "game/level_setup.h"
#include "game/progression.h"
#include "support/game_fixture.h"

namespace {
class LevelSetup : public ::testing::Test {
 protected:
  // Reset_Game_Model runs first so state from earlier tests does not leak in. Copying Levels[1]
  // keeps its map in every record. The overwrites then give all levels well stocks {0, 20, 7, 3,
  // 1}, a 1:30 clock, 20 treasures and 3 special items. Entry 0 of the stocks is never checked.
  void SetUp() override {
    Reset_Game_Model();
    for (int n = 1; n <= kLevelCount; ++n) {
      LevelRecord& l = Levels[n];
      l = Levels[1];
      l.WellPieces = {0, 20, 7, 3, 1};
      l.TimeMinutes = 1;
      l.TimeSeconds = 30;
      l.Treasures = 20;
      l.SpecialItems = 3;
    }
  }
};

TEST_F(LevelSetup, WellStockFactors) {
  struct Case {
    int level, mode, difficulty;
    // Indexed by well 1..4. Each count is the fixture's {20, 7, 3, 1} times the factor in the
    // row's comment, truncated. At 1.21, 20 gives 24.2, so 24, and 7 gives 8.47, so 8. At 0.9, 1
    // gives 0.9, so 0.
    std::array<int, 5> stock;
  };
  const Case cases[] = {
      {1, kAdventure, kNormal, {0, 24, 8, 3, 1}},  // 1.21
      {2, kAdventure, kNormal, {0, 25, 8, 3, 1}},  // 1.25
      {7, kAdventure, kEasy, {0, 27, 9, 4, 1}},    // 1.35
      {7, kAdventure, kHard, {0, 18, 6, 2, 0}},    // 0.9
      {1, kArcade, kEasy, {0, 30, 10, 4, 1}},      // 1.5
      {3, kArcade, kNormal, {0, 29, 10, 4, 1}},    // 1.45
      {5, kArcade, kHard, {0, 26, 9, 3, 1}},       // 1.3
      {8, kAdventure, kEasy, {0, 24, 8, 3, 1}},    // 1.2
      {8, kAdventure, kNormal, {0, 20, 7, 3, 1}},  // 1
      {36, kAdventure, kHard, {0, 18, 6, 2, 0}},   // 0.9
      {8, kArcade, kEasy, {0, 28, 10, 4, 1}},      // 1.43
      {20, kArcade, kNormal, {0, 27, 9, 4, 1}},    // 1.38
      {36, kArcade, kHard, {0, 26, 9, 4, 1}},      // 1.34
  };
  for (const Case& c : cases) {
    Game.Level = c.level;
    Game.GameMode = c.mode;
    Game.Difficulty = c.difficulty;
    Reset_Level();
    for (int w = 1; w <= 4; ++w) {
      EXPECT_EQ(WellStock[w], c.stock[w]) << "level " << c.level << " mode " << c.mode << " difficulty "
                                          << c.difficulty << " well " << w;
      // A well with stock left must have a shape, and one with none must not, which the hard cases
      // check with their fourth stock of 0.
      EXPECT_EQ(Wells[w].Shape >= 1, c.stock[w] >= 1) << "well " << w;
      EXPECT_EQ(Wells[w].AppearStep, 8);
    }
  }
}

TEST_F(LevelSetup, ClockAndItemScaling) {
  struct Case {
    int difficulty, minutes, seconds, treasures;
  };
  // From the fixture's 1:30 and 20 treasures, easy keeps the clock and gives 17 treasures, hard
  // takes a minute off (0:30) and gives 24. Special items stay 3 at every difficulty.
  const Case cases[] = {{kEasy, 1, 30, 17}, {kNormal, 1, 30, 20}, {kHard, 0, 30, 24}};
  for (const Case& c : cases) {
    Game.Level = 9;
    Game.Difficulty = c.difficulty;
    Reset_Level();
    EXPECT_EQ(Game.TimeMinutes, c.minutes) << "difficulty " << c.difficulty;
    EXPECT_EQ(Game.TimeSeconds, c.seconds);
    EXPECT_EQ(Game.TreasuresLeft, c.treasures);
    EXPECT_EQ(Game.SpecialsLeft, 3);
  }
  // Small values resist scaling: 10 minutes become 13 on easy and 8 on hard, yet 3 stays 3. 3
  // treasures fall to 2 on easy but stay 3 on hard.
  EXPECT_EQ(Scaled_Time_Minutes(10, kEasy), 13);
  EXPECT_EQ(Scaled_Time_Minutes(10, kHard), 8);
  EXPECT_EQ(Scaled_Time_Minutes(3, kEasy), 3);
  EXPECT_EQ(Scaled_Treasures(3, kEasy), 2);
  EXPECT_EQ(Scaled_Treasures(3, kHard), 3);
}

TEST_F(LevelSetup, LaysOutTheLevelAndClearsTheLastOne) {
  Game.Level = 6;
  LevelRecord& l = Levels[6];
  l.ContentLayer = {};
  l.ItemLayer = {};
  l.KnightLayer = {};
  l.ContentLayer[10] = kEmptyHex;
  l.ItemLayer[10] = 13;          // an item forces its crystal's colour
  l.ContentLayer[11] = 4;        // a locked stone
  l.ContentLayer[12] = 12;       // coloured hex
  l.ContentLayer[20] = kBaronCastle;
  l.KnightLayer[20] = 3;
  l.ContentLayer[21] = kLordCastle;
  l.KnightLayer[21] = 1;
  l.ContentLayer[22] = kWhiteCastle;
  l.KnightLayer[22] = 5;         // knights on a white castle are not counted
  l.ContentLayer[23] = kBaronCastle;
  l.KnightLayer[23] = 2;
  l.ItemLayer[30] = 99;          // not an item kind
  l.MapOffsetY = 10;

  Board[40].Removing = true;
  ScorePopups[5].Active = true;
  KnightMoves[30].Active = true;
  Sparkles[100].Active = true;
  Game.LevelScore = 500;
  Game.Carrying = Game.LevelWon = Game.TimeUp = Game.RetryLevel = Game.ShieldPlaced = true;
  Game.CauldronDrops = Game.TreasuresCollected = Game.PenaltiesCollected = Game.FlashingCount = 4;
  Game.KnightsSaved = {1, 2, 3};
  Reset_Level();

  const BoardCell& item = Board[10];
  EXPECT_EQ(item.Content, ItemColour[13]);
  EXPECT_EQ(item.Base, kEmptyHex);
  EXPECT_EQ(item.Item, 13);
  // The lifetime is only checked to fall in [3600, 8600).
  EXPECT_GE(item.ItemLife, 3000 + 600);
  EXPECT_LT(item.ItemLife, 8000 + 600);
  EXPECT_EQ(item.ItemFrame, 13);
  EXPECT_TRUE(item.Fresh);
  EXPECT_EQ(Board[11].Content, 4);
  EXPECT_EQ(Board[11].Base, 4);
  EXPECT_TRUE(Board[11].Fresh);
  EXPECT_FALSE(Board[12].Fresh);
  EXPECT_EQ(Board[20].Knights, 3);
  EXPECT_EQ(Board[30].Item, 0);
  // Cell 40 was planted as mid-removal. It must come back as a default cell that keeps only its
  // screen position.
  EXPECT_EQ(Board[40], (BoardCell{.X = Board[40].X, .Y = Board[40].Y}));
  EXPECT_EQ(Board[1].Y, 39);
  // Index 1 sums the two baron castles (3 + 2 = 5) and index 2 holds the lord castle's 1. The 5
  // knights on the white castle appear nowhere.
  EXPECT_EQ(Game.KnightsByRank, (std::array<std::int32_t, 3>{0, 5, 1}));
  EXPECT_EQ(Game.KnightsSaved, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_FALSE(ScorePopups[5].Active);
  EXPECT_FALSE(KnightMoves[30].Active);
  EXPECT_FALSE(Sparkles[100].Active);
  EXPECT_EQ(Game.LevelScore, 0);
  EXPECT_FALSE(Game.Carrying || Game.LevelWon || Game.TimeUp || Game.RetryLevel || Game.ShieldPlaced);
  EXPECT_EQ(Game.CauldronDrops + Game.TreasuresCollected + Game.PenaltiesCollected + Game.FlashingCount, 0);
}

TEST_F(LevelSetup, RotationHintWaitsLongerOnLaterLevels) {
  // Each pass first sets the count to 7. Level 1 leaves it at 7, levels 2 and 3 set -15, and level
  // 4 onward sets -20.
  for (auto [level, times_left] : {std::pair{1, 7}, std::pair{2, -15}, std::pair{3, -15}, std::pair{4, -20},
                                   std::pair{36, -20}}) {
    Hints[kRotateHint].TimesLeft = 7;
    for (auto& h : Hints) h.Triggered = true;
    Game.Level = level;
    Reset_Level();
    EXPECT_EQ(Hints[kRotateHint].TimesLeft, times_left) << "level " << level;
    EXPECT_FALSE(Hints[0].Triggered);
    EXPECT_FALSE(Hints[30].Triggered);
    EXPECT_TRUE(Hints[31].Triggered) << "hints above 30 are not used and keep their state";
  }
}

TEST_F(LevelSetup, AnUnreadLevelGivesAnEmptyBoard) {
  Game.Level = 7;
  // An all-default record must give only kNoHex cells, shapeless wells and a zero clock.
  Levels[7] = {};
  Reset_Level();
  for (int k = 1; k <= kCellCount; ++k) ASSERT_EQ(Board[k].Content, kNoHex);
  for (int w = 1; w <= 4; ++w) EXPECT_EQ(Wells[w].Shape, 0);
  EXPECT_EQ(Game.TimeMinutes * 60 + Game.TimeSeconds, 0);
}

TEST(Progression, BookkeepingBetweenLevels) {
  Game = {};
  Progress_Start_Game();
  EXPECT_EQ(Game.Level, 1) << "a new game starts at level 1";
  Progress_Start_Game();
  EXPECT_EQ(Game.Level, 1);

  struct RecordCase {
    std::int32_t level_score, best;
    bool taken;
  };
  // A tie takes the record (100 against 100), but a score of 0 or below never does, even against a
  // lower best of -10. When the record is taken, both the best score and the name are replaced.
  for (RecordCase c : {RecordCase{100, 100, true}, RecordCase{101, 100, true}, RecordCase{99, 100, false},
                       RecordCase{0, 0, false}, RecordCase{-5, -10, false}}) {
    Game.LevelScore = c.level_score;
    std::int32_t best = c.best;
    std::string name = "Morgan";
    EXPECT_EQ(Progress_Level_Record(best, name, "Gawain"), c.taken) << c.level_score << " against " << c.best;
    EXPECT_EQ(best, c.taken ? c.level_score : c.best);
    EXPECT_EQ(name, c.taken ? "Gawain" : "Morgan");
  }

  struct NextCase {
    int level;
    bool won;
    int next;
    bool completed;
  };
  // A win moves up one level until 36. Winning 36 keeps the level and sets GameCompleted. A loss
  // keeps the level.
  for (NextCase c : {NextCase{1, true, 2, false}, NextCase{35, true, 36, false}, NextCase{36, true, 36, true},
                     NextCase{12, false, 12, false}, NextCase{36, false, 36, false}}) {
    Game.Level = c.level;
    Game.LevelWon = c.won;
    Progress_Game_Completed();
    Progress_Next_Level();
    EXPECT_EQ(Game.Level, c.next) << "level " << c.level << (c.won ? " won" : " lost");
    EXPECT_EQ(Game.GameCompleted, c.completed) << "level " << c.level;
    EXPECT_EQ(Game.LevelWon, c.won) << "stays until the next level is set up";
  }
}
}  // namespace
