/*
 * Timers measure elapsed time from their start and are polled after queued events; the running
 * flag blocks re-entry when a handler pumps events itself.
 */
#include "platform/event_pump.h"

#include "core/timing.h"

void Timer::Set_Enabled(bool on) {
  if (on && !enabled_) start_ms_ = Now_Ms();
  enabled_ = on;
}

void Timer::Set_Interval(int ms) {
  interval_ = ms;
  start_ms_ = Now_Ms();
}

void Timer::Poll(double now_ms) {
  if (!enabled_ || running_ || !Handler) return;
  if (now_ms - start_ms_ < interval_) return;
  // Restarting from now means a late poll runs the handler once, with no catch-up runs.
  start_ms_ = now_ms;
  running_ = true;
  Handler();
  running_ = false;
}

void EventPump::Do_Events() {
  InputEvent event;
  while (display_.Poll_Event(event)) {
    if (event.Is_Input() && !window_enabled_) continue;
    sink_.On_Event(event);
  }
  double now = Now_Ms();
  for (int i = 0; i < timer_count_; ++i) timers_[std::size_t(i)]->Poll(now);
  display_.Present();
}
