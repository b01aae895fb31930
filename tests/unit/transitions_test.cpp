/*
 * Drives the curtain transitions on 800 x 600 surfaces, using a VirtualClock and hooks that record
 * whether the stage is shown and count each present. Curtain_Open presents 400 times and ends with
 * the window equal to the source. As it opens, it uncovers one column on each side of the middle
 * per step, with a 24-column band of the picture's outer edges in front. Curtain_Close ends with
 * every column a copy of CurtainStrip.
 */
#include <gtest/gtest.h>

#include "core/timing.h"
#include "gfx/transitions.h"

namespace {
// Every channel depends on the seed, so pictures made from different seeds can be told apart.
Surface Picture(int seed) {
  Surface s(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) s.At(x, y) = Rgb(x * 3 + seed, y + seed * 7, (x ^ y) + seed);
  return s;
}

bool g_stage_shown = false;
int g_presents = 0;

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Clock(clock);
    Timing.SkipWaits = false;
    Transition_Hooks = {};
    Transition_Hooks.Set_Stage_Shown = [](bool shown) { g_stage_shown = shown; };
    Transition_Hooks.Present = [] { ++g_presents; };
    g_presents = 0;
    CurtainStrip = Surface(1, 600);
    // The strip varies from row to row, so the closing test checks that every column copies the
    // strip row for row.
    for (int y = 0; y < 600; ++y) CurtainStrip.At(0, y) = Rgb(90, y % 200, 20);
  }
  void TearDown() override {
    Transition_Hooks = {};
    Timing = {};
  }
  VirtualClock clock;
};
}  // namespace

TEST_F(Transitions, OpeningEndsWithTheExactSourceAndStageShown) {
  Surface window = Picture(1), source = Picture(2);
  std::int64_t start = clock.Now_Us();
  Curtain_Open(window, source, 1);
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(window.At(x, y), source.At(x, y)) << x << "," << y;
  EXPECT_TRUE(g_stage_shown);
  EXPECT_EQ(g_presents, 400);
  EXPECT_GE(clock.Now_Us() - start, 400 * 1000);  // 400 steps of at least 1 ms
}

TEST_F(Transitions, OpeningUncoversFromTheMiddleWithTheEdgeBands) {
  // Stop half way by making the window a copy after 100 steps: emulate with a
  // present hook that snapshots.
  static Surface* window_ptr;
  // These are static because the Present hook is a lambda without captures and could not reach
  // locals.
  static Surface snapshot;
  static int steps;
  Surface window(800, 600, kBlack), source = Picture(3);
  window_ptr = &window;
  steps = 0;
  Transition_Hooks.Present = [] {
    if (++steps == 100) snapshot = *window_ptr;
  };
  Curtain_Open(window, source, 0);
  // after step 99: columns 324..475 show the picture, the bands hold columns 0..23 / 776..799
  EXPECT_EQ(snapshot.At(400, 10), source.At(400, 10));
  // After 100 steps, 76 columns on each side of x = 400 are uncovered: 400 - 76 = 324 and 399 + 76
  // = 475.
  EXPECT_EQ(snapshot.At(324, 10), source.At(324, 10));
  EXPECT_EQ(snapshot.At(475, 10), source.At(475, 10));
  EXPECT_EQ(snapshot.At(300, 10), source.At(0, 10));    // left band at x = 300
  EXPECT_EQ(snapshot.At(476, 10), source.At(776, 10));  // right band at x = 476
  EXPECT_EQ(snapshot.At(100, 10), kBlack);
}

TEST_F(Transitions, ClosingEndsWithTheCurtainEverywhere) {
  Surface window = Picture(4), source = Picture(4);
  Curtain_Close(window, source, 1);
  for (int y = 0; y < 600; y += 5)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(window.At(x, y), CurtainStrip.At(0, y)) << x << "," << y;
}

TEST_F(Transitions, SkipWaitsDrawsEveryColumnWithoutPausing) {
  Timing.SkipWaits = true;
  Surface window(800, 600, kBlack), source = Picture(5);
  std::int64_t start = clock.Now_Us();
  Curtain_Open(window, source, 2);
  // With SkipWaits set the clock never moves, yet all 800 columns are still drawn.
  EXPECT_EQ(clock.Now_Us(), start);
  EXPECT_EQ(window.At(0, 0), source.At(0, 0));
  EXPECT_EQ(window.At(799, 599), source.At(799, 599));
  EXPECT_EQ(window.At(412, 300), source.At(412, 300));
  EXPECT_TRUE(g_stage_shown);
}
