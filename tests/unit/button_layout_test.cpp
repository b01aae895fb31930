/*
 * Checks how buttons from a sheet are placed on a dialog, first as bare plans and then as drawn
 * buttons. Plan_Form_Buttons and Plan_Wide_Buttons turn a dialog size, a y, a mask of sheet cells,
 * a gap (-1 asks for an automatic one), a row or column flag and an x into places plus the gap
 * they used. The tables compare those with hand-worked numbers. The fixture tests then call the
 * Layout_ functions on a built dialog's slot and check screen positions, visibility, cleared
 * states, painted pixels, and that an impossible mask changes nothing.
 */
#include <gtest/gtest.h>

#include "dialogs/button_layout.h"
#include "dialogs/dialog_build.h"
#include "support/dialog_fixture.h"

namespace {
// A mask holding only bit n; Bit(1) | Bit(0) is 3 and selects buttons 1 and 0.
constexpr unsigned Bit(int n) { return 1u << n; }

struct LayoutCase {
  const char* name;
  int width, height, y;
  unsigned mask;
  int gap, x;
  std::vector<ButtonPlace> places;  // empty: not laid out
  int gap_used;
};

// The gap is compared only when places are expected, so a refused plan may report any gap.
void Expect_Plan(const ButtonPlan& plan, const LayoutCase& c) {
  EXPECT_EQ(plan.places, c.places) << c.name;
  if (!c.places.empty()) {
    EXPECT_EQ(plan.gap, c.gap_used) << c.name;
  }
}

TEST(LayoutFormButtons, RowsCentreTheButtonsWithTheGapRules) {
  // In rows a form button is 139 wide, the place y is y - 10 and the automatic gap is Round((width
  // - n * 139 - 80) / n); below 10 it becomes 20 for two buttons and 10 for three, above 30 it
  // becomes 30. The first x is Round((width - n * 139 - (n - 1) * gap) / 2), e.g. (380 - 278 - 11)
  // / 2 = 45.5, rounded to 46.
  const LayoutCase cases[] = {
      {"one button centred", 400, 230, 150, Bit(1), -1, 0, {{1, 130, 140}}, -1},
      // g = Round(22/2) = 11 stays; x0 = Round(45.5) = 46 (halves to even).
      {"two on 380: gap 11 stays", 380, 260, 180, Bit(1) | Bit(0), -1, 0, {{1, 46, 170}, {0, 196, 170}}, 11},
      {"two on 360: gap 1 becomes 20", 360, 260, 180, Bit(1) | Bit(0), -1, 0, {{1, 31, 170}, {0, 190, 170}}, 20},
      {"two on 440: gap 41 becomes 30", 440, 250, 170, Bit(3) | Bit(0), -1, 0, {{3, 66, 160}, {0, 235, 160}}, 30},
      {"given gap used unchanged", 380, 260, 180, Bit(9) | Bit(8), 5, 0, {{9, 48, 170}, {8, 192, 170}}, 5},
      // g = Round(133/3) = 44 becomes 30; x0 = Round(76.5) = 76.
      {"three on 630", 630, 490, 415, Bit(14) | Bit(13) | Bit(12), -1, 0,
       {{14, 76, 405}, {13, 245, 405}, {12, 414, 405}}, 30},
      // g = Round(1) = 1 becomes 10 for three buttons; x0 = Round(31.5) = 32.
      {"three on 500: gap below 10 becomes 10", 500, 300, 100, Bit(2) | Bit(1) | Bit(0), -1, 0,
       {{2, 32, 90}, {1, 181, 90}, {0, 330, 90}}, 10},
      {"four in a row are not laid out", 800, 300, 100, Bit(3) | Bit(2) | Bit(1) | Bit(0), -1, 0, {}, 0},
      {"no buttons", 400, 300, 100, 0, -1, 0, {}, 0},
  };
  for (const LayoutCase& c : cases)
    Expect_Plan(Plan_Form_Buttons(c.width, c.height, c.y, c.mask, c.gap, true, c.x), c);
}

TEST(LayoutFormButtons, ColumnsCentreTopToBottomWithTheGapRules) {
  // Columns use the button height 50 in the same formula: two buttons on 300 give Round((300 - 100
  // - 80) / 2) = 60, limited to 30, and start at (300 - 130) / 2 = 85. Two-button gaps stay within
  // 20 to 30, three-button ones within 10 to 20, and a given gap, even 0, is used unchanged.
  const LayoutCase cases[] = {
      // The select-player column: g = Round(42.5) = 42, limited to 20; the
      // first and third of 15, 6, 5, 0 change places.
      {"select player", 470, 450, 0, Bit(0) | Bit(5) | Bit(6) | Bit(15), -1, 280,
       {{5, 280, 105}, {6, 280, 175}, {15, 280, 245}, {0, 280, 315}}, 20},
      {"one button, given y ignored", 300, 230, 999, Bit(7), -1, 40, {{7, 40, 90}}, -1},
      {"two: gap 60 becomes 30", 300, 300, 0, Bit(9) | Bit(8), -1, 40, {{9, 40, 85}, {8, 40, 165}}, 30},
      {"two: gap 5 becomes 20", 300, 190, 0, Bit(9) | Bit(8), -1, 40, {{9, 40, 35}, {8, 40, 105}}, 20},
      {"three: gap 57 becomes 20", 300, 400, 0, Bit(2) | Bit(1) | Bit(0), -1, 10,
       {{2, 10, 105}, {1, 10, 175}, {0, 10, 245}}, 20},
      {"three: gap 7 becomes 10", 300, 250, 0, Bit(2) | Bit(1) | Bit(0), -1, 10,
       {{2, 10, 40}, {1, 10, 100}, {0, 10, 160}}, 10},
      {"given gap", 300, 300, 0, Bit(9) | Bit(8), 0, 40, {{9, 40, 100}, {8, 40, 150}}, 0},
      {"five in a column are not laid out", 300, 600, 0, 0x1F, -1, 0, {}, 0},
  };
  for (const LayoutCase& c : cases)
    Expect_Plan(Plan_Form_Buttons(c.width, c.height, c.y, c.mask, c.gap, false, c.x), c);
}

TEST(LayoutWideButtons, RowsAlwaysComputeTheGapAndColumnsStartAtTheGivenPlace) {
  // Wide buttons are 186 across; in rows the gap is worked out even when one is given, so two on
  // 430 get Round((430 - 372 - 80) / 2) = -11, raised to 20, and start at (430 - 372 - 20) / 2 =
  // 19.
  const LayoutCase rows[] = {
      {"one", 430, 552, 100, Bit(1), -1, 0, {{1, 122, 90}}, -1},
      // g = Round(-11) below 10 becomes 20, even though 0 was given.
      {"two on 430", 430, 552, 100, Bit(1) | Bit(0), 0, 0, {{1, 19, 90}, {0, 225, 90}}, 20},
      {"three on 700: gap 21", 700, 300, 100, Bit(2) | Bit(1) | Bit(0), -1, 0,
       {{2, 50, 90}, {1, 257, 90}, {0, 464, 90}}, 21},
      {"four in a row are not laid out", 800, 300, 100, 0xF, -1, 0, {}, 0},
  };
  for (const LayoutCase& c : rows)
    Expect_Plan(Plan_Wide_Buttons(c.width, c.height, c.y, c.mask, c.gap, true, c.x), c);

  // Wide columns start at the given y and go down from the lowest mask bit, each step 50 plus the
  // gap; four buttons are laid out only with a given gap.
  const LayoutCase columns[] = {
      {"options: lowest on top, given gap 0", 430, 552, 360, Bit(0) | Bit(1), 0, 130,
       {{0, 130, 360}, {1, 130, 410}}, 0},
      {"two, automatic: 186 becomes 30", 430, 552, 100, Bit(0) | Bit(1), -1, 130,
       {{0, 130, 100}, {1, 130, 180}}, 30},
      {"three, automatic: 23 becomes 20", 430, 300, 10, Bit(0) | Bit(2) | Bit(4), -1, 5,
       {{0, 5, 10}, {2, 5, 80}, {4, 5, 150}}, 20},
      {"four with a given gap", 430, 552, 0, 0xF, 2, 0, {{0, 0, 0}, {1, 0, 52}, {2, 0, 104}, {3, 0, 156}}, 2},
      {"four without a gap rule are not laid out", 430, 552, 0, 0xF, -1, 0, {}, 0},
  };
  for (const LayoutCase& c : columns)
    Expect_Plan(Plan_Wide_Buttons(c.width, c.height, c.y, c.mask, c.gap, false, c.x), c);
}

TEST(LayoutFormButtons, MaskBitsBeyondTheSheetAreIgnored) {
  // Bits above 15 on the form sheet and above 4 on the wide sheet are dropped rather than making
  // the plan fail.
  ButtonPlan plan = Plan_Form_Buttons(400, 230, 150, Bit(1) | Bit(16) | Bit(31), -1, true, 0);
  EXPECT_EQ(plan.places, (std::vector<ButtonPlace>{{1, 130, 140}}));
  ButtonPlan wide = Plan_Wide_Buttons(430, 552, 100, Bit(1) | Bit(5), -1, true, 0);
  EXPECT_EQ(wide.places, (std::vector<ButtonPlace>{{1, 122, 90}}));
}

using DialogButtonLayout = DialogTest;

TEST_F(DialogButtonLayout, ButtonsBecomeVisibleAtScreenPlacesAndAreDrawnOnTheDialog) {
  int x = 0, y = 0;
  Build_Dialog(1, 380, 260, true, x, y);  // at (210, 150)
  ASSERT_EQ(x, 210);
  ASSERT_EQ(y, 150);
  ButtonRecord& stale = Dialogs.FormButtons[1][1];
  // States left on a button record before layout, which laying out must clear.
  stale.clicked = stale.held = stale.highlighted = true;

  int gap = -1;
  // Slot 1 as a row at y 180: the automatic gap 11 is written back into gap, and each planned
  // place is shifted by the dialog's origin.
  Layout_Form_Buttons(1, 180, Bit(1) | Bit(0), gap, true, 0);
  EXPECT_EQ(gap, 11);
  const auto& buttons = Dialogs.FormButtons[1];
  EXPECT_EQ((std::array<int, 4>{buttons[1].x, buttons[1].y, buttons[0].x, buttons[0].y}),
            (std::array<int, 4>{210 + 46, 150 + 170, 210 + 196, 150 + 170}));
  EXPECT_TRUE(buttons[0].visible && buttons[1].visible);
  EXPECT_FALSE(buttons[2].visible);
  EXPECT_FALSE(stale.clicked || stale.held || stale.highlighted);
  // Width and height come from the sheet cell, 139 by 50.
  EXPECT_EQ(buttons[1].width, 139);
  EXPECT_EQ(buttons[1].height, 50);
  // The normal cells (4 for button 1, 1 for button 0) at the relative places;
  // their white corners leave the dialog's own picture.
  EXPECT_EQ(Dialog(1).At(46 + 10, 170 + 10), Rgb(4, 50, 60));
  EXPECT_EQ(Dialog(1).At(196 + 138, 170 + 49), Rgb(1, 50, 60));
  EXPECT_NE(Dialog(1).At(46, 170), kWhite);
  // Other slots are untouched.
  EXPECT_FALSE(Dialogs.FormButtons[0][1].visible);

  int wide_gap = 0;
  // A wide column with gap 0 at x 20: the single button lands at the origin plus (20, 100), the
  // column's y being used as given.
  Layout_Wide_Buttons(1, 100, Bit(1), wide_gap, false, 20);
  EXPECT_EQ(Dialogs.WideFormButtons[1][1].x, 230);
  EXPECT_EQ(Dialogs.WideFormButtons[1][1].y, 250);
  EXPECT_EQ(Dialogs.WideFormButtons[1][1].width, 186);
  EXPECT_EQ(Dialog(1).At(20 + 185, 100 + 49), Rgb(4, 50, 60));  // wide cell 1 * 3 + 1
}

TEST_F(DialogButtonLayout, AMaskThatCannotBeLaidOutChangesNothing) {
  int x = 0, y = 0;
  Build_Dialog(0, 400, 300, true, x, y);
  Surface before = Dialog(0);
  int gap = -1;
  // 0xF asks for four buttons in a row, which the plan refuses; the gap stays -1, no record turns
  // visible and the pixels match the copy taken before.
  Layout_Form_Buttons(0, 200, 0xF, gap, true, 0);
  EXPECT_EQ(gap, -1);
  for (const ButtonRecord& b : Dialogs.FormButtons[0]) EXPECT_FALSE(b.visible);
  EXPECT_TRUE(std::equal(before.Data(), before.Data() + 400 * 300, Dialog(0).Data()));
  // The call has only to return for a slot the dialogs do not have.
  Layout_Form_Buttons(3, 200, 1, gap, true, 0);  // no such slot
}
}  // namespace
