// The floating texts: what each kind says, how big it is, where it stands,
// how long it holds, and which slot it takes.
#include "game/popups.h"

#include <string>

#include "support/rules_fixture.h"

namespace {
constexpr int kCell = 100;  // (253, 182)

class PopupsTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    // Font 3 (points won) glyphs 9 wide advance 8 each; font 0 (points
    // lost) and font 8 (the Cauldron) are number fonts advancing 7 and 11.
    Fonts.FontWidths[3].fill(9);
    Fonts.FontWidths[0].fill(7);
    Fonts.FontWidths[8].fill(11);
  }
  static int Active_Popups() {
    int n = 0;
    for (int s = 1; s <= kPopupSlots; ++s) n += ScorePopups[s].Active ? 1 : 0;
    return n;
  }
};

// A released bridge-crystal pop-up: the releasing figure's multiplier, then
// the text, its width, the hold by the points shown, and the place over the
// crystal (X + 19 - width / 2 rounded down, Y + 9).
TEST_F(PopupsTest, AReleasedBridgePopupShowsItsPointsByTheFigureThatPassed) {
  struct Case {
    std::int32_t points, figure;
    std::string text;
    std::int32_t shown, extra_pending, text_width, hold;
  };
  const Case cases[] = {
      {5, 202, "5p", 5, 0, 16, 15},
      {50, 202, "50p", 50, 0, 24, 15},
      {51, 202, "51p", 51, 0, 24, 30},
      {50, 203, "100p", 100, 50, 32, 30},  // a Baron doubles
      {100, 204, "400p", 400, 300, 32, 30},  // a Lord makes it four times
      {101, 204, "404p", 404, 303, 32, 40},
      {250, 203, "500p", 500, 250, 32, 40},
      {1000, 202, "1,000p", 1000, 0, 48, 40},
      {300, 204, "1,200p", 1200, 900, 48, 50},
      {1001, kCollapseMove, "1,001p", 1001, 0, 48, 50},
      {0, 204, "0p", 0, 0, 16, 15},
      {-495, 204, ":495;", -495, 0, 35, 30},  // losses are never multiplied
      {-1000, 203, ":1000;", -1000, 0, 42, 30},
      {-1995, 202, ":1<995;", -1995, 0, 49, 30},
  };
  for (const Case& c : cases) {
    ScorePopups = {};
    Game.PendingPoints = 0;
    int slot = Open_Collecting_Popup(kCell, c.points, false);
    EXPECT_EQ(Collecting_Popup(kCell), slot) << c.text;
    Release_Bridge_Popup(slot, c.figure);
    const ScorePopup& p = ScorePopups[slot];
    EXPECT_EQ(PopupTexts[std::size_t(slot)], c.text);
    EXPECT_EQ(p.Points, c.shown) << c.text;
    EXPECT_EQ(Game.PendingPoints, c.extra_pending) << c.text;
    EXPECT_EQ(p.Width, c.text_width + 4) << c.text;
    EXPECT_EQ(p.Height, 23) << c.text;
    EXPECT_EQ(p.Hold, c.hold) << c.text;
    EXPECT_EQ(p.Left, 253 + 19 - (c.text_width + 1) / 2) << c.text;
    EXPECT_EQ(p.Top, 182 + 9) << c.text;
    EXPECT_EQ(p.Step, 1) << c.text;
    EXPECT_EQ(Collecting_Popup(kCell), 0) << c.text;
    // The picture has the pop-up's size and is transparent where no glyph is drawn.
    const cSpriteBitmaps& sheet = PopupSheets[std::size_t(slot)];
    EXPECT_EQ(sheet.CellWidth(), p.Width) << c.text;
    EXPECT_EQ(sheet.CellHeight(), 23) << c.text;
    EXPECT_EQ(sheet.Mask(0, 0), 0) << c.text;
    EXPECT_EQ(PopupSprites[std::size_t(slot)].Sheet(), &sheet) << c.text;
  }
}

// Chain-bonus and white-castle pop-ups of one cell add up until they start;
// the hold follows the total.
TEST_F(PopupsTest, CastlePopupsOfOneCellAddUpUntilTheyStart) {
  Add_Castle_Points(kCell, 100, CastlePopup::ChainBonus);
  int slot = 1;
  EXPECT_EQ(ScorePopups[slot].Hold, 40);
  Add_Castle_Points(kCell, 100, CastlePopup::ChainBonus);
  EXPECT_EQ(Active_Popups(), 1);
  EXPECT_EQ(ScorePopups[slot].Points, 200);
  EXPECT_EQ(ScorePopups[slot].Hold, 50);
  EXPECT_EQ(PopupTexts[1], "200p");
  const ScorePopup& p = ScorePopups[slot];
  EXPECT_EQ(p.Width, 56);
  EXPECT_EQ(p.Left, 253 - 9);
  EXPECT_EQ(p.Top, 182 + 9);
  EXPECT_EQ(p.Step, kPopupStartsNextFrame);
  Start_Due_Popups();
  EXPECT_EQ(p.Step, 1);
  Add_Castle_Points(kCell, 200, CastlePopup::WhiteCastle);
  EXPECT_EQ(Active_Popups(), 2);
  EXPECT_EQ(ScorePopups[2].Points, 200);
  EXPECT_EQ(ScorePopups[2].Hold, 40);
  Add_Castle_Points(kCell, 200, CastlePopup::WhiteCastle);
  EXPECT_EQ(ScorePopups[2].Points, 400);
  EXPECT_EQ(ScorePopups[2].Hold, 50);
}

// Over a castle the knights reached in this chain the split pop-up is lifted
// clear of the pop-up shown there, and later and higher still when the cell
// above has a pop-up.
TEST_F(PopupsTest, TheSplitPopupStandsClearOfOtherPopups) {
  struct Case {
    std::string name;
    bool settled, popup_above;
    int top, delay;
  };
  const Case cases[] = {
      {"a castle left at once", false, true, 182 - 2, 10},
      {"a castle reached in this chain", true, false, 182 - 53, 10},
      {"... with a pop-up on the cell above", true, true, 182 - 67, 30},
  };
  for (const Case& c : cases) {
    ScorePopups = {};
    Board[kCell].Settled = c.settled;
    if (c.popup_above) Open_Collecting_Popup(kCell - 1, 5, false);
    Open_Split_Popup(kCell);
    int slot = c.popup_above ? 2 : 1;
    const ScorePopup& p = ScorePopups[slot];
    EXPECT_EQ(PopupTexts[std::size_t(slot)], "Knight|Split") << c.name;
    EXPECT_EQ(p.Left, 253 - 18) << c.name;
    EXPECT_EQ(p.Top, c.top) << c.name;
    EXPECT_EQ(p.Delay, c.delay) << c.name;
    EXPECT_EQ(p.Width, 73) << c.name;
    EXPECT_EQ(p.Height, 46) << c.name;
    EXPECT_EQ(p.Hold, 50) << c.name;
    EXPECT_EQ(p.Step, kPopupStartsNextFrame) << c.name;
  }
}

TEST_F(PopupsTest, APromotionNamesTheLowerRankAndTheOneItRisesTo) {
  struct Case {
    int lower, higher;
    std::string text;
  };
  const Case cases[] = {{0, 1, "Knight|to Baron"}, {0, 2, "Knight|to Lord"}, {1, 2, "Baron|to Lord"}};
  for (const Case& c : cases) {
    ScorePopups = {};
    Open_Promotion_Popup(kCell, c.lower, c.higher);
    EXPECT_EQ(PopupTexts[1], c.text);
    EXPECT_EQ(ScorePopups[1].Left, 253 - 30);
    EXPECT_EQ(ScorePopups[1].Top, 182 - 2);
    EXPECT_EQ(ScorePopups[1].Width, 98);
    EXPECT_EQ(ScorePopups[1].Hold, 60);
    EXPECT_EQ(ScorePopups[1].Step, 1);
  }
}

// The Cauldron's cost shows 2 frames late beside the Cauldron; a pop-up with
// a delay stays hidden, and collects nothing, until the delay has run out.
TEST_F(PopupsTest, ADelayedPopupStaysHiddenWithoutCollecting) {
  int slot = Open_Cauldron_Popup(500);
  const ScorePopup& p = ScorePopups[slot];
  EXPECT_EQ(PopupTexts[std::size_t(slot)], ":500;");
  EXPECT_EQ(p.Width, 5 * 11 + 4);
  EXPECT_EQ(p.Left, 514 - 30);  // 514 - 59 / 2, rounded down
  EXPECT_EQ(p.Top, 525);
  EXPECT_EQ(p.Hold, 30);
  Start_Due_Popups();
  EXPECT_EQ(p.Step, 0);
  EXPECT_EQ(Collecting_Popup(0), 0);
  Start_Due_Popups();
  EXPECT_EQ(p.Step, 1);
  EXPECT_EQ(p.Delay, 0);
}

// With every slot taken the new pop-up overwrites one of them.
TEST_F(PopupsTest, AFullTableGivesTheNewPopupARandomSlot) {
  for (int s = 1; s <= kPopupSlots; ++s) {
    ScorePopups[s].Active = true;
    ScorePopups[s].Cell = 7;
    ScorePopups[s].Step = 9;
  }
  Open_Promotion_Popup(kCell, 0, 2);
  int replaced = 0;
  for (int s = 1; s <= kPopupSlots; ++s) replaced += ScorePopups[s].Cell == kCell ? 1 : 0;
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(Active_Popups(), kPopupSlots);
}
}  // namespace
