// The game panel: its number formats, and the blink of a rank's icon when a
// knight of that rank is saved.
#include <gtest/gtest.h>

#include "gfx/resources.h"
#include "game/tick_state.h"
#include "loop/panel.h"
#include "support/bmp_fixture.h"
#include "support/loop_fixture.h"

namespace {
TEST(PanelText, Formats) {
  const std::pair<std::int32_t, const char*> scores[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1;000"}, {12345, "12;345"},
      {999999, "999;999"}, {1000000, "1;000;000"}, {123456789, "123;456;789"}};
  for (auto [score, text] : scores) EXPECT_EQ(Score_Text(score), text) << score;
  EXPECT_EQ(Clock_Text(0, 5), "00:05");
  EXPECT_EQ(Clock_Text(12, 0), "12:00");
  EXPECT_EQ(Stock_Text(0), "0") << "an empty well still shows 0";
  EXPECT_EQ(Stock_Text(15), "15");
}

TEST(PanelText, WellAreas) {
  EXPECT_EQ(Well_Area(1), (Rect{671, 65, 90, 90}));
  EXPECT_EQ(Well_Area(3), (Rect{671, 309, 90, 90}));
  EXPECT_EQ(Well_Area(4), (Rect{671, 437, 90, 35}));
}

class KnightsPanel : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    // A knights sheet of three plain 10 x 10 icons.
    Surface icons(30, 10, Rgb(200, 0, 0));
    Write_Bytes(folder / "knights.bmp", Encode_Bmp(icons));
    ASSERT_TRUE(Resources.KnightSheet.CreateFromFile(folder / "knights.bmp", 3, 1, "", kMagenta));
    Save_Panel_Backgrounds();
    Tick = {};
    Tick.KnightsPanelChanged = true;  // as when the loop is entered
  }
  void TearDown() override {
    Resources.KnightSheet = {};
    LoopTest::TearDown();
  }
  static bool Icon_Shown(int rank) { return Stage.Picture().At(313 + 37 * rank, 510) == Rgb(200, 0, 0); }
  TempFolder folder;
};

TEST_F(KnightsPanel, ASavedRankBlinksHiddenFourFramesShownTwo) {
  Game.KnightsByRank = {1, 2, 0};
  Game.KnightsSaved = {0, 1, 0};
  Tick.RankBlink[1] = 40;
  std::string shown;
  for (int frame = 1; frame <= 40; ++frame) {
    Update_Panel();
    shown += Icon_Shown(1) ? '#' : '.';
    EXPECT_EQ(Icon_Shown(0), frame >= 4) << "the Knight icon never blinks (frame " << frame << ")";
    EXPECT_FALSE(Icon_Shown(2)) << "no Lord on the map and none saved";
    for (auto& blink : Tick.RankBlink)
      if (blink > 0) --blink;
  }
  // First drawn in full on the fourth frame; then out for four, in for two.
  EXPECT_EQ(shown, "...##....##....##....##....##....##....#");
  // Once the blink is over the panel stays as it is.
  for (int frame = 1; frame <= 12; ++frame) Update_Panel();
  EXPECT_TRUE(Icon_Shown(1));
}
}  // namespace
