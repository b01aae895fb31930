/*
 * These tests cover how the display mode follows the desktop size. Decide_Display_Mode compares
 * the desktop with 800 x 600. A larger desktop stays windowed or switches resolution for full
 * screen, and an exact or smaller one is forced to full screen. Compute_Window_Offsets centres the
 * 800 x 600 picture. Apply_Display_Mode, Toggle_Full_Screen and Restore_Desktop switch back and
 * forth later. The state lives in the globals Options, DisplayMode and Environment, and
 * NullDisplay records what the display was asked to do.
 */
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "app/display_mode.h"
#include "platform/null_display.h"

namespace {
class DisplayModeTest : public ::testing::Test {
 protected:
  // Options, DisplayMode and Environment are globals, so each test starts from Reset_App_State;
  // otherwise one test's FullScreen choice would carry into the next.
  void SetUp() override { Reset_App_State(); }
  NullDisplay display;
};
}  // namespace

TEST_F(DisplayModeTest, WindowOffsetsCentreTheWindow) {
  struct Case { int w, h, x, y; };
  // Each offset is half the spare room: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. Halves go
  // to the even neighbour, so 801 gives 0.5 -> 0 and 803 gives 1.5 -> 2. A desktop below 800 x 600
  // gives 0 rather than a negative offset.
  for (Case c : {Case{1024, 768, 112, 84}, {800, 600, 0, 0}, {1920, 1080, 560, 240}, {801, 601, 0, 0},
                 {803, 603, 2, 2}, {640, 480, 0, 0}}) {
    display.desktop_width = c.w, display.desktop_height = c.h;
    Compute_Window_Offsets(display);
    EXPECT_EQ(Environment.WindowOffsetX, c.x) << c.w;
    EXPECT_EQ(Environment.WindowOffsetY, c.y) << c.h;
  }
}

TEST_F(DisplayModeTest, LargerDesktopWindowedStaysWindowed) {
  display.desktop_width = 1024, display.desktop_height = 768;
  Options.FullScreen = false;
  Decide_Display_Mode(display);
  EXPECT_TRUE(DisplayMode.ResolutionChangeAvailable);
  EXPECT_FALSE(display.full_screen);
  Compute_Window_Offsets(display);
  EXPECT_FALSE(Options.FullScreen);
  EXPECT_EQ(Environment.WindowOffsetX, 112);
}

TEST_F(DisplayModeTest, LargerDesktopFullScreenTakesTheScreenAndKeepsFullScreen) {
  display.desktop_width = 1024, display.desktop_height = 768;
  Options.FullScreen = true;
  Decide_Display_Mode(display);
  EXPECT_TRUE(display.full_screen);
  // With the resolution switched, the screen is exactly 800 x 600, so the offsets below come out
  // 0.
  EXPECT_TRUE(DisplayMode.ResolutionChanged);
  Compute_Window_Offsets(display);  // the program now sees an 800 x 600 screen
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_EQ(Environment.ScreenWidth, 800);
  EXPECT_EQ(Environment.WindowOffsetX, 0);
}

TEST_F(DisplayModeTest, ExactDesktopForcesFullScreenWithoutSwitching) {
  display.desktop_width = 800, display.desktop_height = 600;
  Options.FullScreen = false;
  Decide_Display_Mode(display);
  // An exact 800 x 600 desktop overrides the windowed request, but nothing is switched: no
  // resolution change is offered and the display never enters full screen.
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_FALSE(DisplayMode.ResolutionChangeAvailable);
  EXPECT_FALSE(display.full_screen);
}

TEST_F(DisplayModeTest, SmallOrPoorDesktopIsCoveredScaled) {
  display.desktop_width = 640, display.desktop_height = 480;
  Options.FullScreen = false;
  Decide_Display_Mode(display);
  // A 640 x 480 desktop is also forced to full screen; the depth changes but the resolution never
  // does.
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_TRUE(DisplayMode.DepthChanged);
  EXPECT_FALSE(DisplayMode.ResolutionChangeAvailable);
  Compute_Window_Offsets(display);
  EXPECT_EQ(Environment.ScreenWidth, 800);  // no resolution message afterwards
  EXPECT_TRUE(display.messages.empty());
}

TEST_F(DisplayModeTest, DeactivationCycleGivesTheScreenBackAndTakesItAgain) {
  display.desktop_width = 1024, display.desktop_height = 768;
  Options.FullScreen = true;
  Decide_Display_Mode(display);
  DisplayMode.BackdropLoaded = true;
  // what Deactivate does in full screen
  Options.FullScreen = false;
  Unload_Backdrop();
  // Going windowed again on the 1024 x 768 desktop restores the centred offset of 112.
  Apply_Display_Mode(display);
  EXPECT_FALSE(display.full_screen);
  EXPECT_EQ(Environment.WindowOffsetX, 112);
  // and Activate
  Options.FullScreen = true;
  Unload_Backdrop();
  Apply_Display_Mode(display);
  EXPECT_TRUE(display.full_screen);
  EXPECT_TRUE(Options.FullScreen);
  // shutdown gives the desktop back but remembers the choice
  Restore_Desktop(display);
  EXPECT_FALSE(display.full_screen);
  EXPECT_TRUE(Options.FullScreen);
}

TEST_F(DisplayModeTest, ToggleOnlyWhenAvailable) {
  display.desktop_width = 1024, display.desktop_height = 768;
  Options.FullScreen = false;
  Decide_Display_Mode(display);
  DisplayMode.BackdropLoaded = true;
  // The toggle works here because a 1024 x 768 desktop offers a resolution change; BackdropLoaded
  // is set first, as in the deactivation cycle.
  Toggle_Full_Screen(display, true);
  EXPECT_TRUE(display.full_screen);
  Toggle_Full_Screen(display, false);
  EXPECT_FALSE(display.full_screen);
  EXPECT_FALSE(Options.FullScreen);

  // The second half starts from fresh globals and a fresh display. On an exact desktop no
  // resolution change is available, so asking for windowed is refused and FullScreen stays true.
  Reset_App_State();
  NullDisplay exact;
  exact.desktop_width = 800, exact.desktop_height = 600;
  Decide_Display_Mode(exact);
  Toggle_Full_Screen(exact, false);
  EXPECT_TRUE(Options.FullScreen);
}
