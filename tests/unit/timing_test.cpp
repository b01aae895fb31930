/*
 * Checks the global Timing clock and Wait against a VirtualClock that the tests move by hand. It
 * covers Now_Ms with and without a high-resolution counter, Wait running Process_Events on each
 * turn and tracking its nesting depth, and SkipWaits ending waits early. Each test starts and ends
 * with Timing reset, so handlers and flags set in one test never reach the next.
 */
#include <gtest/gtest.h>

#include "core/timing.h"

namespace {
int g_turns = 0;
int g_depth_seen = 0;
class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Timing = {};
    Init_Clock(clock);
    g_turns = 0;
    g_depth_seen = 0;
  }
  void TearDown() override { Timing = {}; }
  VirtualClock clock;
};
}  // namespace

TEST_F(TimingTest, NowMsFollowsTheCounterWithFractions) {
  EXPECT_TRUE(Timing.HighResTimer);
  double a = Now_Ms();
  clock.Advance_Us(1500);
  EXPECT_DOUBLE_EQ(Now_Ms() - a, 1.5);
  clock.Advance_Us(500);
  EXPECT_EQ(Now_Ms_Rounded() % 1000, 2);  // 1002.0 from the clock's origin of 1 s
}

TEST_F(TimingTest, WithoutACounterTheTickCountIsUsed) {
  clock.Set_Has_Counter(false);
  // HighResTimer is decided when the clock is set up, so turning the counter off only takes effect
  // after this second Init_Clock.
  Init_Clock(clock);
  EXPECT_FALSE(Timing.HighResTimer);
  double a = Now_Ms();
  clock.Advance_Us(2400);
  EXPECT_EQ(Now_Ms() - a, 2.0);  // whole milliseconds only
}

TEST_F(TimingTest, WaitProcessesEventsOnEveryTurnAndCountsItsDepth) {
  Timing.Process_Events = [] {
    ++g_turns;
    g_depth_seen = std::max(g_depth_seen, Timing.WaitDepth);
    if (g_turns == 3) Wait(5, true);  // a handler that waits inside the wait
  };
  double start = Now_Ms();
  Wait(20, true);
  EXPECT_GE(Now_Ms() - start, 20);
  EXPECT_GE(g_turns, 20);
  // The wait started on turn 3 runs inside the outer one, so the handler calls made during it see
  // a depth of 2; back at the top level the depth is 0 again.
  EXPECT_EQ(g_depth_seen, 2);
  EXPECT_EQ(Timing.WaitDepth, 0);
}

TEST_F(TimingTest, WaitWithoutEventsAndZeroWait) {
  Timing.Process_Events = [] { ++g_turns; };
  Wait(10, false);
  EXPECT_EQ(g_turns, 0);
  double start = Now_Ms();
  Wait(0, true);
  EXPECT_EQ(Now_Ms(), start);
  EXPECT_EQ(g_turns, 0);
}

TEST_F(TimingTest, SkipWaitsEndsWaitsAtOnceAndFromInside) {
  Timing.SkipWaits = true;
  double start = Now_Ms();
  Wait(1000, true);
  EXPECT_EQ(Now_Ms(), start);
  Timing.SkipWaits = false;
  Timing.Process_Events = [] {
    if (++g_turns == 4) Timing.SkipWaits = true;  // a deactivation arrives during the wait
  };
  Wait(1000, true);
  // The wait ends on the turn whose handler set SkipWaits, so no fifth turn runs.
  EXPECT_EQ(g_turns, 4);
  EXPECT_LT(Now_Ms() - start, 10);
}
