/*
 * Tests the dialog scrollbars: adding and drawing a bar, snapping the bullet to whole values,
 * paging with a repeat timer, dragging, the host hooks and the hover picture. The fixture builds
 * dialog 0 at screen position (184, 20), loads a sheet of 84 x 32 bullet pictures and adds one bar
 * whose travel is 184 pixels. That leaves 100 free pixels, so the values run from 1 to 101. The
 * timer and value-change hooks write into g_timer and g_values, which the tests inspect.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dialogs/dialog_build.h"
#include "dialogs/dialog_host.h"
#include "dialogs/scroll_bars.h"
#include "support/dialog_fixture.h"

namespace {
// Each Set_Timer call is stored as (on, milliseconds), and each value change as (bar, value).
// These are globals because the hooks are lambdas that capture nothing.
std::vector<std::pair<bool, int>> g_timer;
std::vector<std::pair<int, float>> g_values;

// Bullets 84 wide make one value exactly one pixel: step (184 - 84) / 100 = 1.
class ScrollBars : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Load_Test_Sheet(Resources.ScrollBullets, folder_, "scrbull.bmp", 2, 1, 84, 32, kMagenta);
    // Resetting the state makes the first bar added get index 0.
    Scrollbar_State = ScrollbarsState();
    g_timer.clear();
    g_values.clear();
    Scrollbar_Hooks.Set_Timer = [](bool on, int ms) { g_timer.push_back({on, ms}); };
    Scrollbar_Hooks.Value_Changed = [](int bar, float value) { g_values.push_back({bar, value}); };
    int x = 184, y = 20;
    Build_Dialog(0, 430, 552, false, x, y);
    // The bar's left edge is 184 + 127 = 311 and its top is 20 + 112 = 132, because the bullet is
    // drawn at x + 2 and y + 1.
    bar_ = Add_Scrollbar(0, 125, 112);  // travel from screen x 311, y 132
    Draw_Bullet(0, bar_, false);
  }
  void TearDown() override {
    Scrollbar_Hooks = {};
    DialogTest::TearDown();
  }
  ScrollbarRecord& Bar() { return Scrollbar_State.Scrollbars[0][std::size_t(bar_)]; }
  // Thirty ticks are more than enough: the largest move here is 100 pixels, which is about ten
  // page steps of 11.
  void Tick_Until_Still() {
    for (int i = 0; i < 30; ++i) tmrForm_Scrollbars_Timer();
  }

  int bar_ = -1;
};

TEST_F(ScrollBars, AddingDrawsTheTrackAndStartsAtTheFirstValue) {
  EXPECT_EQ(bar_, 0);
  EXPECT_EQ((std::array<int, 6>{Bar().relX, Bar().relY, Bar().screenX, Bar().screenY, Bar().travel, Bar().height}),
            (std::array<int, 6>{127, 112, 311, 132, 184, 32}));
  EXPECT_EQ(Bar().value, 1.0f);
  EXPECT_EQ(Bar().step, 1.0f);
  // A page is 11 pixels, and with a step of 1 that is 11 values.
  EXPECT_EQ(Bar().pageStepPixels, 11.0f);
  EXPECT_EQ(Source_Of(Dialog(0).At(125, 112)), (Source{false, 342, 409}));
  EXPECT_EQ(Dialog(0).At(127 + 83, 113 + 31), Rgb(1, 50, 60)) << "bullet cell 1 at (x + 2, y + 1)";
  EXPECT_EQ(Add_Scrollbar(0, 125, 177), 1);
  // Each dialog takes at most two bars. A third call returns -1.
  EXPECT_EQ(Add_Scrollbar(0, 125, 240), -1) << "two bars at most";
}

// Offsets are clamped to 0..100 and rounded, with ties going to the even neighbour (2.5 becomes 2,
// 3.5 becomes 4). The value is the offset + 1.
TEST_F(ScrollBars, OffsetsSnapToWholeValuesOnTheTrack) {
  struct Case {
    float offset, snapped, value;
  };
  const Case cases[] = {{-3, 0, 1}, {2.5f, 2, 3}, {3.5f, 4, 5}, {3.4f, 3, 4}, {100, 100, 101}, {100.4f, 100, 101},
                        {250, 100, 101}};
  for (const Case& c : cases) {
    Bar().offset = c.offset;
    // 84 is the bullet width, so 184 - 84 = 100 pixels of free travel.
    Snap_Offset(Bar(), 84);
    EXPECT_EQ(Bar().offset, c.snapped) << c.offset;
    EXPECT_EQ(Bar().value, c.value) << c.offset;
  }
}

// The pointer is at 150 and the bullet covers 0..83, so each page moves the offset by 11: 11, 22,
// 33, 44, 55, 66. At 66 the bullet covers 66..149. The first page comes with the press, the next
// ones with timer ticks (first after 350 ms, then every 50 ms), and six value changes are
// reported.
TEST_F(ScrollBars, APressRightOfTheBulletPagesElevenValuesThenRepeatsUntilTheBulletCoversThePointer) {
  ASSERT_TRUE(Press_Scrollbar_At(0, 311 + 150, 140));
  EXPECT_EQ(Bar().value, 12.0f);
  EXPECT_TRUE(Bar().pressed && Bar().repeating);
  EXPECT_EQ(g_timer, (std::vector<std::pair<bool, int>>{{true, 350}}));
  EXPECT_EQ(Dialog(0).At(127 + 11 + 83, 144), Rgb(1, 50, 60));
  EXPECT_EQ(Source_Of(window_.At(311, 132)), (Source{false, 344, 409})) << "the bar reached the window";
  tmrForm_Scrollbars_Timer();
  EXPECT_EQ(Bar().value, 23.0f);
  EXPECT_EQ(g_timer.back(), (std::pair<bool, int>{true, 50}));
  Tick_Until_Still();
  // The pointer 150 pixels in: paging stops once the bullet (84 wide) reaches it.
  EXPECT_EQ(Bar().offset, 66.0f);
  EXPECT_EQ(Bar().value, 67.0f);
  EXPECT_EQ(g_values.size(), 6u);
  EXPECT_EQ(g_values.back(), (std::pair<int, float>{0, 67.0f}));
  Release_Scrollbars();
  EXPECT_FALSE(Bar().pressed || Bar().repeating);
  EXPECT_EQ(g_timer.back().first, false);
}

// Starting at offset 66, a press at 10 pages down: 66 becomes 55 (value 56). Paging continues
// until offset 0, where the bullet covers 0..83 and so covers the pointer.
TEST_F(ScrollBars, APressLeftOfTheBulletPagesDownToThePointer) {
  Bar().offset = 66;
  Snap_Offset(Bar(), 84);
  ASSERT_TRUE(Press_Scrollbar_At(0, 311 + 10, 140));
  EXPECT_EQ(Bar().value, 56.0f);
  Tick_Until_Still();
  EXPECT_EQ(Bar().offset, 0.0f);
  EXPECT_EQ(Bar().value, 1.0f);
}

// At offset 20 the bullet covers 20..103, so a press at 30 grabs it and the 10-pixel grab point is
// kept. Moving to 60 gives offset 50, and pointers far to either side clamp to 101 and 1.
TEST_F(ScrollBars, APressOnTheBulletDragsIt) {
  Bar().offset = 20;
  Snap_Offset(Bar(), 84);
  ASSERT_TRUE(Press_Scrollbar_At(0, 311 + 30, 140));  // 10 pixels into the bullet
  EXPECT_EQ(Bar().value, 21.0f) << "no page step";
  EXPECT_FALSE(Bar().repeating);
  EXPECT_TRUE(g_timer.empty());
  Move_Scrollbar_Pointer(0, 311 + 60, 300, true);  // the pointer may leave the bar
  EXPECT_EQ(Bar().offset, 50.0f);
  EXPECT_EQ(Bar().value, 51.0f);
  EXPECT_EQ(g_values.back(), (std::pair<int, float>{0, 51.0f}));
  Move_Scrollbar_Pointer(0, 700, 140, true);
  EXPECT_EQ(Bar().value, 101.0f);
  Move_Scrollbar_Pointer(0, 0, 140, true);
  EXPECT_EQ(Bar().value, 1.0f);
  // x 185 is beyond the travel, which covers 0..183.
  EXPECT_FALSE(Press_Scrollbar_At(0, 311 + 185, 140)) << "beside the travel";
}

// The Pressed hook receives the value after the first page step (12), not the starting value 1.
TEST_F(ScrollBars, PressAndReleaseReachTheHostAfterThePageStep) {
  static std::vector<std::pair<int, float>> presses;
  static int releases;
  presses.clear();
  releases = 0;
  Scrollbar_Hooks.Pressed = [](int bar, float value) { presses.push_back({bar, value}); };
  Scrollbar_Hooks.Released = [] { ++releases; };
  Press_Scrollbar_At(0, 311 + 150, 140);
  EXPECT_EQ(presses, (std::vector<std::pair<int, float>>{{0, 12.0f}}));
  Release_Scrollbars();
  EXPECT_EQ(releases, 1);
}

TEST_F(ScrollBars, ThePointerOverTheBulletShowsItsHoverPicture) {
  // The bullet is at offset 0, so pixel 83 is its last column and pixel 84 is outside it.
  Move_Scrollbar_Pointer(0, 311 + 83, 132 + 31, false);
  EXPECT_TRUE(Bar().bulletHover);
  EXPECT_EQ(window_.At(311 + 83, 133 + 30), Rgb(2, 50, 60));
  Move_Scrollbar_Pointer(0, 311 + 84, 140, false);
  EXPECT_FALSE(Bar().bulletHover);
  EXPECT_EQ(window_.At(311 + 83, 133 + 30), Rgb(1, 50, 60));
}
}  // namespace
