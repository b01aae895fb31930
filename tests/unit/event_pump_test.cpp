/*
 * These tests drive EventPump against a VirtualClock and a NullDisplay, so time and input are
 * fully controlled. Timers added with Add_Timer fire from Do_Events once enabled and their
 * interval has passed. A running handler may call Do_Events again, which runs other timers but not
 * the same one. A disabled window filters out input events, and the display is presented only when
 * its front image changed. RecordingSink records the kind of each event delivered.
 */
#include <gtest/gtest.h>

#include "core/timing.h"
#include "platform/event_pump.h"
#include "platform/null_display.h"

namespace {
struct RecordingSink : EventSink {
  std::vector<InputEvent::Kind> seen;
  void On_Event(const InputEvent& e) override { seen.push_back(e.kind); }
};

class EventPumpTest : public ::testing::Test {
 protected:
  // The clock is reset and installed before each test, and reset again afterwards, so timer times
  // come from the virtual clock and don't carry between tests.
  void SetUp() override {
    Timing = {};
    Init_Clock(clock);
  }
  void TearDown() override { Timing = {}; }
  VirtualClock clock;
  NullDisplay display;
  RecordingSink sink;
  // Members are built in declaration order, so display and sink exist before the pump takes them.
  EventPump pump{display, sink};
};

InputEvent Event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
}  // namespace

TEST_F(EventPumpTest, TimersStartDisabledAndFireAfterTheirInterval) {
  Timer timer("t", 50);
  int fired = 0;
  timer.Handler = [&] { ++fired; };
  pump.Add_Timer(timer);
  // Time that passes while the timer is disabled doesn't count: after enabling, it still needs the
  // full 50 ms (49 ms is not enough).
  clock.Advance_Us(100000);
  pump.Do_Events();
  EXPECT_EQ(fired, 0) << "disabled";
  timer.Set_Enabled(true);
  clock.Advance_Us(49000);
  pump.Do_Events();
  EXPECT_EQ(fired, 0);
  clock.Advance_Us(1000);
  pump.Do_Events();
  EXPECT_EQ(fired, 1);
  pump.Do_Events();
  EXPECT_EQ(fired, 1) << "the next interval starts at the firing";
  clock.Advance_Us(50000);
  pump.Do_Events();
  EXPECT_EQ(fired, 2);
}

TEST_F(EventPumpTest, ATimerHandlerIsNeverReenteredButOtherTimersRunInsideIt) {
  Timer outer("outer", 10), inner("inner", 10);
  int outer_calls = 0, inner_calls = 0, depth = 0, max_depth = 0;
  outer.Handler = [&] {
    ++outer_calls;
    max_depth = std::max(max_depth, ++depth);
    for (int i = 0; i < 100; ++i) {  // a long handler that keeps the window alive
      clock.Advance_Us(1000);
      // The nested Do_Events calls find outer due again every 10 ms, but max_depth stays 1. Inner
      // still fires about once per 10 ms of the 100 ms handler, hence at least 9 calls.
      pump.Do_Events();
    }
    --depth;
  };
  inner.Handler = [&] { ++inner_calls; };
  pump.Add_Timer(outer);
  pump.Add_Timer(inner);
  outer.Set_Enabled(true);
  inner.Set_Enabled(true);
  clock.Advance_Us(10000);
  pump.Do_Events();
  EXPECT_EQ(outer_calls, 1);
  EXPECT_EQ(max_depth, 1);
  EXPECT_GE(inner_calls, 9);
}

TEST_F(EventPumpTest, ADisabledWindowDropsInputButNotWindowEvents) {
  // Only Deactivated, CloseRequest and Expose reach the sink, in their order. Mouse, key,
  // character and move events are dropped.
  pump.Set_Window_Enabled(false);
  for (auto k : {InputEvent::MouseDown, InputEvent::KeyDown, InputEvent::Character, InputEvent::Deactivated,
                 InputEvent::CloseRequest, InputEvent::MouseMove, InputEvent::Expose})
    display.events.push_back(Event(k));
  pump.Do_Events();
  EXPECT_EQ(sink.seen, (std::vector<InputEvent::Kind>{InputEvent::Deactivated, InputEvent::CloseRequest,
                                                      InputEvent::Expose}));
  pump.Set_Window_Enabled(true);
  display.events.push_back(Event(InputEvent::MouseDown));
  pump.Do_Events();
  EXPECT_EQ(sink.seen.back(), InputEvent::MouseDown);
}

TEST_F(EventPumpTest, PresentsOnlyWhenTheFrontImageChanged) {
  // The first pump may present the display; the baseline count is taken after it.
  pump.Do_Events();
  int before = display.presentations;
  pump.Do_Events();
  EXPECT_EQ(display.presentations, before);
  // Drawing into the front surface causes exactly one more presentation.
  Fill(display.Front(), {10, 10, 5, 5}, kWhite);
  pump.Do_Events();
  EXPECT_EQ(display.presentations, before + 1);
}
