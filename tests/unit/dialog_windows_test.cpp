/*
 * Tests showing, hiding and moving dialogs on the stage and in the window. Show_Dialog can darken
 * the screen behind the first dialog and keeps the undarkened stage so that Hide_Dialog can put it
 * back. Dialogs shown over another darken nothing, and only the slot that darkened undoes the
 * darkening once no other slot is shown. The host hooks count pointer resets and presents, and the
 * virtual clock lets the timed opening animation be measured.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/button_layout.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/scroll_bars.h"
#include "dialogs/text_fields.h"
#include "core/timing.h"
#include "core/clock.h"
#include "support/dialog_fixture.h"

namespace {
constexpr Pixel kScreen = Rgb(200, 100, 50);
// For example, 200 * 196 / 255 = 153.7, which rounds to 154; likewise 100 gives 77 and 50 gives
// 38.
constexpr Pixel kDimmed = Rgb(154, 77, 38);  // 196/255 of each byte, rounded

// Counts Arrow_Pointer calls; one Show_Dialog makes one.
int g_arrows = 0;
int g_presents = 0;
// Runs at each present, so a test can inspect or change a single step of the opening.
std::function<void()> g_on_present;

class DialogWindows : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Fill(Stage.Picture(), Stage.Picture().Bounds(), kScreen);
    Fill(window_, window_.Bounds(), kScreen);
    Dialog_Host.Arrow_Pointer = [] { ++g_arrows; };
    Dialog_Host.Present = [] {
      ++g_presents;
      if (g_on_present) g_on_present();
    };
    g_arrows = g_presents = 0;
    g_on_present = nullptr;
    Init_Clock(clock_);
    // With waits not skipped, an animated Show_Dialog presents each step and advances the clock.
    Timing.SkipWaits = false;
  }
  void TearDown() override {
    DialogTest::TearDown();
    g_on_present = nullptr;
    Timing = TimingState();
  }
  void Build(int slot, int width, int height) {
    int x = 0, y = 0;
    Build_Dialog(slot, width, height, true, x, y);
  }
  // Whether the window shows the dialog of the slot at its place.
  bool Window_Shows(int slot) {
    const cEasySprite& s = Resources.DialogSprites[std::size_t(slot)];
    // Samples every seventh pixel in both directions instead of comparing the whole sprite.
    for (int y = 0; y < s.Height(); y += 7)
      for (int x = 0; x < s.Width(); x += 7)
        if (window_.At(s.x + x, s.y + y) != Dialog(slot).At(x, y)) return false;
    return true;
  }

  VirtualClock clock_;
};

TEST_F(DialogWindows, ADimmingDialogDarkensTheScreenBehindItAndHidingUndoesIt) {
  Build(0, 440, 300);  // at (180, 130)
  Show_Dialog(0, false, true);
  EXPECT_TRUE(Resources.DialogSprites[0].active);
  EXPECT_TRUE(Dialogs.DialogDimmed[0]);
  EXPECT_EQ(Stage.Picture().At(10, 10), kDimmed);
  EXPECT_EQ(window_.At(10, 10), kDimmed);
  EXPECT_TRUE(Window_Shows(0));
  EXPECT_EQ(Stage.Picture().At(180, 130), Dialog(0).At(0, 0));
  EXPECT_EQ(g_arrows, 1);

  Hide_Dialog(0, true, true);
  EXPECT_FALSE(Resources.DialogSprites[0].active);
  EXPECT_FALSE(Dialogs.DialogDimmed[0]);
  for (auto [x, y] : {std::pair{10, 10}, std::pair{180, 130}, std::pair{619, 429}}) {
    EXPECT_EQ(Stage.Picture().At(x, y), kScreen);
    EXPECT_EQ(window_.At(x, y), kScreen);
  }
  // Hiding the dialog that darkened frees the kept copy of the undarkened stage.
  EXPECT_EQ(Dialogs.UndimmedStage.Width(), 0) << "released";
}

TEST_F(DialogWindows, OnlyTheLowestDialogHiddenLastUndoesTheDarkening) {
  Build(0, 440, 300);
  Show_Dialog(0, false, true);
  Build(1, 380, 260);
  Show_Dialog(1, false, true);
  // The darkening from slot 0 stays in place while slot 1 is shown on top.
  EXPECT_FALSE(Dialogs.DialogDimmed[1]) << "a dialog over another darkens nothing";
  EXPECT_EQ(Stage.Picture().At(10, 10), kDimmed);

  Hide_Dialog(1, true, true);
  EXPECT_EQ(window_.At(10, 10), kDimmed);
  EXPECT_TRUE(Window_Shows(0)) << "the lower dialog reappears from under the upper one";
  Hide_Dialog(0, true, true);
  EXPECT_EQ(window_.At(10, 10), kScreen);
  EXPECT_EQ(Stage.Picture().At(300, 300), kScreen);
}

TEST_F(DialogWindows, HidingTheUpperDialogFirstKeepsTheDarkeningForTheLowerOne) {
  Build(0, 440, 300);
  Show_Dialog(0, false, true);
  Build(2, 400, 200);
  Show_Dialog(2, false, false);
  Hide_Dialog(0, true, true);  // the lower one goes first: another slot is still shown
  // Slot 2 is still shown, so hiding slot 0 keeps its darkened flag and the darkened screen.
  EXPECT_TRUE(Dialogs.DialogDimmed[0]);
  EXPECT_EQ(window_.At(10, 10), kDimmed);
  Hide_Dialog(2, true, true);  // not the slot that darkened
  EXPECT_EQ(window_.At(10, 10), kDimmed);
}

TEST_F(DialogWindows, HidingFreesTheControlsOfTheSlotOnly) {
  Build(0, 440, 300);
  Build(1, 380, 260);
  int gap = -1;
  Layout_Form_Buttons(0, 250, 0b11, gap, true, 0);
  Layout_Form_Buttons(1, 200, 0b10, gap, true, 0);
  Add_Text_Field(0, 1, 10, 10, "*", 5);
  Add_Scrollbar(0, 10, 100);
  Show_Dialog(0, false, false);
  Show_Dialog(1, false, false);
  Hide_Dialog(0, false, false);
  EXPECT_FALSE(Dialogs.FormButtons[0][0].visible || Dialogs.FormButtons[0][1].visible);
  EXPECT_FALSE(Dialogs.TextFields[0][0].inUse);
  EXPECT_FALSE(Scrollbar_State.Scrollbars[0][0].inUse);
  EXPECT_TRUE(Dialogs.FormButtons[1][1].visible);
  EXPECT_TRUE(Window_Shows(1));
  // The dialog sat at (180, 130), so (185, 425) is its pixel (5, 295). That pixel stays in the
  // window because toScreen was false.
  EXPECT_EQ(window_.At(185, 425), Dialog(0).At(5, 295)) << "without toScreen the window keeps the picture";
}

TEST_F(DialogWindows, HidingAFreeSlotLeavesTheStageAlone) {
  Build(0, 440, 300);
  Show_Dialog(0, false, false);
  Hide_Dialog(0, true, false);
  Fill(Stage.Picture(), {200, 200, 10, 10}, kWhite);  // the screen changes meanwhile
  // Slot 0 is already hidden, so this call does not paste its stored background over the changed
  // stage.
  Hide_Dialog(0, true, true);
  EXPECT_EQ(Stage.Picture().At(205, 205), kWhite);
}

TEST_F(DialogWindows, MovingPutsTheScreenBackAndTheDialogAtItsNewPlace) {
  Build(0, 200, 100);  // at (300, 230)
  Show_Dialog(0, false, false);
  // An argument of -1 keeps that coordinate, so only x moves here.
  Move_Dialog(0, 350, -1);
  EXPECT_EQ(Resources.DialogSprites[0].x, 350);
  EXPECT_EQ(Resources.DialogSprites[0].y, 230);
  // The old place, (300, 230) for a centred 200 x 100 dialog, shows the screen again.
  EXPECT_EQ(window_.At(300, 230), kScreen);
  EXPECT_EQ(Stage.Picture().At(349, 250), kScreen);
  EXPECT_TRUE(Window_Shows(0));
  Move_Dialog(0, -1, 10);
  EXPECT_EQ(window_.At(360, 240), kScreen);
  EXPECT_TRUE(Window_Shows(0));
  Hide_Dialog(0, true, false);
  EXPECT_EQ(window_.At(360, 20), kScreen);
}

TEST_F(DialogWindows, TheOpeningGrowsFromTheCentreLineAndTakesTwoMillisecondsAStep) {
  // The centre line is 130 + 300 / 2 = 280. The opening takes 300 / 2 = 150 steps, each presented
  // once.
  Build(0, 440, 300);  // at (180, 130): centre line 280, 150 steps
  bool first = true;
  g_on_present = [&] {
    if (!first) return;
    first = false;
    // Step 0: the dialog's top row just above the centre line, its bottom row on it.
    EXPECT_EQ(window_.At(200, 279), Dialog(0).At(20, 0));
    EXPECT_EQ(window_.At(200, 280), Dialog(0).At(20, 299));
    EXPECT_EQ(window_.At(200, 278), kScreen);
    EXPECT_EQ(window_.At(200, 281), kScreen);
  };
  double start = Now_Ms();
  Show_Dialog(0, true, false);
  EXPECT_EQ(g_presents, 150);
  // 150 steps of 2 ms each take at least 300 ms on the virtual clock.
  EXPECT_GE(Now_Ms() - start, 300.0);
  EXPECT_TRUE(Window_Shows(0));
  EXPECT_TRUE(Resources.DialogSprites[0].active);
}

TEST_F(DialogWindows, TheOpeningStopsWhenWaitsAreSkippedButTheDialogIsWhole) {
  Build(0, 440, 300);
  g_on_present = [] {
    // Skipping waits from the third present onward ends the animation, yet the whole dialog is
    // still drawn.
    if (g_presents == 3) Timing.SkipWaits = true;
  };
  Show_Dialog(0, true, false);
  EXPECT_EQ(g_presents, 3);
  EXPECT_TRUE(Window_Shows(0));
}
}  // namespace
