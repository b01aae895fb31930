// Every level can still be won: the bot plays each one on Normal in the
// Adventure Game with a few seeds and must win at least one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "bot_game.h"
#include "game/levels.h"
#include "support/audio_fixture.h"

namespace {
constexpr int kSeeds = 3;

// A value that atoi cannot read gives 0, which max raises to 1, so at least one seed always runs.
int Seeds() {
  const char* text = std::getenv("BRIVALE_BOT_SEEDS");
  return text ? std::max(1, std::atoi(text)) : kSeeds;
}

class BotLevelsTest : public ::testing::TestWithParam<int> {
 protected:
  // Loads the game data once for every level of the suite rather than once per test.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(Load_Bot_Game_Data(Program_Folder_For_Tests(), error)) << error;
  }
};

TEST_P(BotLevelsTest, IsWonOnNormalInTheAdventureGame) {
  int level = GetParam();
  int won = 0, seeds = Seeds();
  for (int seed = 1; seed <= seeds; ++seed) {
    BotGameSetup setup;
    setup.level = level;
    setup.difficulty = 1;
    setup.mode = 0;
    setup.seed = std::uint64_t(seed);
    BotGameResult result = Play_Bot_Game(setup);
    // A game that hits the frame cap fails on its own, even when another seed wins the level.
    EXPECT_FALSE(result.frame_cap_hit) << "level " << level << " seed " << seed << " ran into the frame cap";
    won += result.won ? 1 : 0;
    std::cout << "level " << level << " seed " << seed << (result.won ? " won" : " lost") << " pieces "
              << result.pieces_laid << " cauldron " << result.cauldron_drops << " seconds " << result.seconds_used
              << " score " << result.score << '\n';
  }
  EXPECT_GE(won, 1) << "level " << level << " was won in none of " << seeds << " games";
}

// Range's end is exclusive, so levels 1 through kLevelCount each get a test.
INSTANTIATE_TEST_SUITE_P(Levels, BotLevelsTest, ::testing::Range(1, kLevelCount + 1));

TEST(BotGame, MissingDataIsNamed) {
  std::string error;
  EXPECT_FALSE(Load_Bot_Game_Data("/nonexistent-folder", error));
  // The failure message must name levels.dat, so a missing data folder can be told apart from
  // other faults.
  EXPECT_NE(error.find("levels.dat"), std::string::npos) << error;
}
}  // namespace
