/*
 * Time and waiting run on the Clock chosen by Init_Clock; until it is called, Now_Ms returns 0.
 */
#include "core/timing.h"

#include "common/conventions.h"

TimingState Timing;

void Init_Clock(Clock& clock) {
  Timing.clock = &clock;
  std::int64_t frequency = 0;
  Timing.HighResTimer = clock.Query_Frequency(frequency) && frequency > 0;
  Timing.TimerFrequency = Timing.HighResTimer ? frequency : 0;
}

double Now_Ms() {
  if (!Timing.clock) return 0;
  if (!Timing.HighResTimer) return double(Timing.clock->Tick_Count());
  // counter x 1000 / frequency, kept exact to 1/10000 ms before it becomes a double
  __int128 ten_thousandths = __int128(Timing.clock->Counter()) * 10000000 / Timing.TimerFrequency;
  return double(std::int64_t(ten_thousandths)) / 10000.0;
}

std::int64_t Now_Ms_Rounded() { return Round(Now_Ms()); }

void Wait(double ms, bool process_events) {
  if (Timing.SkipWaits) return;
  // WaitDepth counts the waits in progress, including waits nested through the event processing
  // that a turn runs.
  ++Timing.WaitDepth;
  double start = Now_Ms();
  while (Now_Ms() - start < ms && !Timing.SkipWaits) {
    if (process_events) {
      if (Timing.Process_Events) Timing.Process_Events();
      if (Timing.Apply_Cursor) Timing.Apply_Cursor();
    }
    if (Timing.clock) Timing.clock->Idle(ms - (Now_Ms() - start));
  }
  --Timing.WaitDepth;
}
