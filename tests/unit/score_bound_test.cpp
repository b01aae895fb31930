// The most points a level can give (the Hall of Fame server's ceiling is the
// sum of these): honest play stays under it, and a level that could pay
// without end has no bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "bot_game.h"
#include "game/board.h"
#include "game/levels.h"
#include "game/score_bound.h"
#include "online/hof_protocol.h"
#include "server/validation.h"
#include "support/audio_fixture.h"

namespace {
constexpr const char* kModes[] = {"Adventure", "Arcade"};
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard"};

class ScoreBoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(Load_Bot_Game_Data(Program_Folder_For_Tests(), error)) << error;
  }
};

// The bot plays a sample of levels (plain ones, one with many locked stones,
// the last ones) in both game types on the difficulties that pay the most
// bonus (Hard) and hold the most pieces (Easy); every score it reaches must
// stay under the level's bound, with room to spare.
TEST_F(ScoreBoundTest, TheBotsScoresStayWellUnderTheBound) {
  constexpr int kSampleLevels[] = {1, 3, 12, 23, 34, 36};
  constexpr int kSeeds = 2;
  for (int level : kSampleLevels)
    for (int mode : {0, 1})
      for (int difficulty : {0, 2}) {
        LevelPointsBound bound;
        std::string problem;
        ASSERT_TRUE(Level_Points_Bound(Levels[std::size_t(level)], level, mode, difficulty, bound, problem)) << problem;
        long best = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
          BotGameSetup setup{level, difficulty, mode, std::uint64_t(seed)};
          best = std::max(best, Play_Bot_Game(setup).score);
        }
        std::cout << "level " << level << ' ' << kModes[mode] << ' ' << kDifficulties[difficulty] << ": bot best "
                  << best << ", bound " << bound.Total() << " (" << bound.crystals << " + " << bound.knights << " + "
                  << bound.items << " + " << bound.clock << ")\n";
        EXPECT_LE(best * 2, bound.Total()) << "level " << level << " " << kModes[mode] << " "
                                           << kDifficulties[difficulty];
      }
}

// A game the bot plays through every level, sent to the server's check after
// each level with the total so far and the level reached: every one is taken.
// (Each level is played from its own start, as after a won level.)
TEST_F(ScoreBoundTest, TheServerTakesABotsGameAtEveryLevelItReaches) {
  struct Game {
    int mode, difficulty;
  };
  for (Game g : {Game{1, 2}, Game{0, 0}}) {
    long total = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
      total += Play_Bot_Game(BotGameSetup{level, g.difficulty, g.mode, 1}).score;
      hof::Upload u;
      u.name = "Bot";
      u.score = total;
      u.code = hof::Check_Code(total, 1234567890);
      u.player = 1;
      u.mode = g.mode;
      u.level = level;
      u.difficulty = g.difficulty;
      u.game = 1;
      hofd::Judgement j = hofd::Judge_Upload(hof::Upload_Body(u));
      EXPECT_TRUE(j.result) << kModes[g.mode] << " " << kDifficulties[g.difficulty] << ": " << total << " on level "
                            << level << ": " << j.refusal.reason;
      if (level == 3 || level == kLevelCount)
        std::cout << kModes[g.mode] << ' ' << kDifficulties[g.difficulty] << ": the bot's total on level " << level
                  << " is " << total << ", the ceiling " << hofd::Score_Ceiling(g.mode, g.difficulty, level) << '\n';
    }
  }
}

// A one-column map: a knight castle, `between` cells, a white castle.
LevelRecord Column_Level(const std::vector<std::int32_t>& between) {
  LevelRecord level;
  level.ContentLayer[1] = kKnightCastle;
  level.KnightLayer[1] = 1;
  for (std::size_t i = 0; i < between.size(); ++i) level.ContentLayer[2 + i] = between[i];
  level.ContentLayer[2 + between.size()] = kWhiteCastle;
  level.WellPieces = {0, 10, 0, 0, 5};
  level.ShapeClasses = 1;
  return level;
}

TEST_F(ScoreBoundTest, LockedStonesAloneBetweenCastlesHaveNoBoundButOneFreeCellGivesOne) {
  LevelPointsBound bound;
  std::string problem;
  EXPECT_FALSE(Level_Points_Bound(Column_Level({3, 3, 3}), 5, 0, 1, bound, problem));
  EXPECT_NE(problem.find("locked stones alone"), std::string::npos) << problem;

  // Three locked stones and one free hex: each crossing pays four crystals
  // for the one it takes, so the crystal term is four times that of a line
  // of free hexes.
  problem.clear();
  LevelPointsBound free_line, locked_line;
  ASSERT_TRUE(Level_Points_Bound(Column_Level({kEmptyHex, kEmptyHex, kEmptyHex, kEmptyHex}), 5, 0, 1, free_line, problem))
      << problem;
  ASSERT_TRUE(Level_Points_Bound(Column_Level({3, 3, kEmptyHex, 3}), 5, 0, 1, locked_line, problem)) << problem;
  EXPECT_GT(free_line.crystals, 0);
  EXPECT_EQ(locked_line.crystals, 4 * free_line.crystals);
}

// The Arcade Game's time bonus is paid at most once a level, at the clock the
// level starts with; the Adventure Game has none.
TEST_F(ScoreBoundTest, OnlyTheArcadeGameCountsTheClock) {
  LevelRecord level = Column_Level({kEmptyHex, kEmptyHex});
  level.TimeMinutes = 4;
  level.TimeSeconds = 30;
  LevelPointsBound adventure, arcade_easy, arcade_hard;
  std::string problem;
  ASSERT_TRUE(Level_Points_Bound(level, 9, 0, 0, adventure, problem));
  ASSERT_TRUE(Level_Points_Bound(level, 9, 1, 0, arcade_easy, problem));
  ASSERT_TRUE(Level_Points_Bound(level, 9, 1, 2, arcade_hard, problem));
  EXPECT_EQ(adventure.clock, 0);
  EXPECT_EQ(arcade_easy.clock, 5 * 300 + 5 * 30) << "Easy: 4 x 1.3 = 5 minutes";
  EXPECT_EQ(arcade_hard.clock, 3 * 300 + 5 * 30) << "Hard: 4 x 0.85 = 3 minutes";
}
}  // namespace
