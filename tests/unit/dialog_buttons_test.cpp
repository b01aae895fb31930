/*
 * Tests the form buttons of a dialog: hit boxes, pressing, hover, release and turning a click into
 * a result. SetUp builds a centred 380 x 260 dialog in slot 1, lays out buttons 0 and 1 below it
 * and attaches a virtual clock so the press wait can be measured. Press_Dialog_Buttons,
 * Move_Over_Dialog_Buttons and Release_Dialog_Buttons change each button's held, highlighted and
 * clicked flags and the picture in the window. Take_Dialog_Click then turns a click into
 * DialogResult or WideResult. TearDown resets Timing as well as the dialog fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/button_layout.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_host.h"
#include "core/timing.h"
#include "core/clock.h"
#include "support/dialog_fixture.h"

namespace {
// A 380 x 260 dialog in slot 1 at (210, 150) with OK at (256, 320) and cancel
// at (406, 320); hit boxes from (+11, +11) to (+125, +36).
class DialogButtons : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Init_Clock(clock_);
    // Passing a gap of -1 leaves the spacing to Layout_Form_Buttons; the 0b11 mask lays out
    // buttons 0 and 1.
    int x = 0, y = 0, gap = -1;
    Build_Dialog(1, 380, 260, true, x, y);
    Layout_Form_Buttons(1, 180, 0b11, gap, true, 0);
  }
  void TearDown() override {
    DialogTest::TearDown();
    Timing = TimingState();
  }
  ButtonRecord& Ok() { return Dialogs.FormButtons[1][1]; }
  // Reads a pixel 20 in from the button's corner, well inside its picture, to tell which state is
  // drawn.
  Pixel Window_Look(const ButtonRecord& b) { return window_.At(b.x + 20, b.y + 20); }

  VirtualClock clock_;
};

TEST_F(DialogButtons, TheHitBoxLeavesTheButtonsRim) {
  struct Case {
    int x, y;
    bool inside;
  };
  // OK at (256, 320) has its hit box from 256 + 11 = 267 to 256 + 125 = 381 and from 320 + 11 =
  // 331 to 320 + 36 = 356. One pixel beyond either edge misses.
  const Case cases[] = {{267, 331, true}, {381, 356, true}, {266, 331, false}, {267, 330, false},
                        {382, 356, false}, {381, 357, false}};
  for (const Case& c : cases) EXPECT_EQ(In_Hit_Box(Ok(), c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST_F(DialogButtons, APressShowsThePressedPictureWaitsAndHoldsTheButton) {
  double start = Now_Ms();
  EXPECT_TRUE(Press_Dialog_Buttons(1, 1, 300, 340));
  // The press waits at least 100 ms on the virtual clock before returning.
  EXPECT_GE(Now_Ms() - start, 100.0);
  EXPECT_EQ(Window_Look(Ok()), Rgb(6, 50, 60));  // cell 1 * 3 + 3
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundButtonPress});
  EXPECT_TRUE(Ok().held && Ok().highlighted);
  // A point one pixel left of the hit box presses nothing.
  EXPECT_FALSE(Press_Dialog_Buttons(1, 1, 266, 340));
  EXPECT_FALSE(Press_Dialog_Buttons(0, 0, 300, 340)) << "another slot's buttons";
}

TEST_F(DialogButtons, HoverAndDraggingOutOfAHeldButtonSwapItsPicture) {
  Move_Over_Dialog_Buttons(1, 1, 300, 340, false);
  EXPECT_TRUE(Ok().highlighted);
  EXPECT_EQ(Window_Look(Ok()), Rgb(5, 50, 60));
  Move_Over_Dialog_Buttons(1, 1, 10, 10, false);
  EXPECT_FALSE(Ok().highlighted);
  EXPECT_EQ(Window_Look(Ok()), Rgb(4, 50, 60));

  Press_Dialog_Buttons(1, 1, 300, 340);
  // While the button is held, dragging out of it shows the normal picture and dragging back in
  // shows the pressed one.
  Move_Over_Dialog_Buttons(1, 1, 10, 10, true);
  EXPECT_EQ(Window_Look(Ok()), Rgb(4, 50, 60));
  Move_Over_Dialog_Buttons(1, 1, 300, 340, true);
  EXPECT_EQ(Window_Look(Ok()), Rgb(6, 50, 60));
  EXPECT_FALSE(Dialogs.FormButtons[1][0].highlighted) << "a button not held stays as it is";
}

TEST_F(DialogButtons, AReleaseInsideClicksAndTheClickBecomesTheResultOnce) {
  Press_Dialog_Buttons(1, 1, 300, 340);
  Release_Dialog_Buttons(300, 340);
  EXPECT_TRUE(Ok().clicked);
  EXPECT_FALSE(Ok().held);
  EXPECT_EQ(Window_Look(Ok()), Rgb(4, 50, 60));
  // For button 1 the result is 2, and the click flag is cleared so the click is taken only once.
  Take_Dialog_Click(1, 1);
  EXPECT_EQ(Dialogs.DialogResult, 2);
  EXPECT_FALSE(Ok().clicked);

  // Take_Dialog_Click fills DialogResult only while it is still 0.
  Dialogs.DialogResult = 1;  // an earlier result is kept
  Press_Dialog_Buttons(1, 1, 300, 340);
  Release_Dialog_Buttons(300, 340);
  Take_Dialog_Click(1, 1);
  EXPECT_EQ(Dialogs.DialogResult, 1);
}

TEST_F(DialogButtons, AReleaseOutsideTheHitBoxIsNoClick) {
  Press_Dialog_Buttons(1, 1, 300, 340);
  // y 400 lies outside the hit box, so the release only lets go of the button.
  Release_Dialog_Buttons(300, 400);
  EXPECT_FALSE(Ok().clicked);
  Take_Dialog_Click(1, 1);
  EXPECT_EQ(Dialogs.DialogResult, 0);
}

TEST_F(DialogButtons, WideButtonsGiveTheWideResult) {
  int gap = 0;
  Layout_Wide_Buttons(1, 40, 0b10, gap, false, 100);  // wide 1 at (310, 190)
  ButtonRecord& credits = Dialogs.WideFormButtons[1][1];
  EXPECT_TRUE(Press_Dialog_Buttons(1, 1, 330, 210));
  EXPECT_EQ(Window_Look(credits), Rgb(6, 50, 60));
  Release_Dialog_Buttons(330, 210);
  Take_Dialog_Click(1, 1);
  EXPECT_EQ(Dialogs.WideResult, 2);
  EXPECT_EQ(Dialogs.DialogResult, 0);
  // Wide buttons are laid out only for slot 1 here, so asking for slot 2 finds nothing to press.
  EXPECT_FALSE(Press_Dialog_Buttons(2, -1, 330, 210)) << "slot 2 has no wide buttons";
}
}  // namespace
