// The window's event processing: Do_Events() hands pending window events to
// the window object, runs every enabled timer whose interval has passed and
// presents the front image. Handlers may call Do_Events() again (a wait that
// keeps the window alive does); a timer handler is never entered while it is
// already running, and a disabled window drops input.
#pragma once

#include <array>
#include <functional>

#include "platform/display.h"

// What the window object implements.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void On_Event(const InputEvent& event) = 0;
};

class Timer {
 public:
  Timer(const char* name, int interval_ms) : name_(name), interval_(interval_ms) {}

  bool Enabled() const { return enabled_; }
  // Switching a timer on starts its interval afresh.
  void Set_Enabled(bool on);
  int Interval() const { return interval_; }
  // A new interval counts from now.
  void Set_Interval(int ms);
  bool Running() const { return running_; }
  const char* Name() const { return name_; }

  std::function<void()> Handler;

  // Runs the handler when the interval has passed (never re-entered).
  void Poll(double now_ms);

 private:
  const char* name_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;
  double start_ms_ = 0;
};

class EventPump {
 public:
  EventPump(Display& display, EventSink& sink) : display_(display), sink_(sink) {}

  void Do_Events();

  // The window's enabled state: while disabled, input events are dropped.
  bool Window_Enabled() const { return window_enabled_; }
  void Set_Window_Enabled(bool on) { window_enabled_ = on; }

  // Timers polled by Do_Events, in the order they were added.
  void Add_Timer(Timer& timer) { timers_[timer_count_++] = &timer; }

  Display& Window() { return display_; }

 private:
  Display& display_;
  EventSink& sink_;
  bool window_enabled_ = true;
  std::array<Timer*, 8> timers_{};
  int timer_count_ = 0;
};
