// Clocks. The program reads time only through a Clock: the real one in the
// game, a virtual one in headless runs, where every sleep and every turn of a
// busy wait moves time forward so a level runs at full speed.
#pragma once

#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // The high-resolution counter: false when there is none.
  virtual bool Query_Frequency(std::int64_t& counts_per_second) = 0;
  virtual std::int64_t Counter() = 0;
  // Fall-back millisecond tick count.
  virtual std::int64_t Tick_Count() = 0;
  virtual void Sleep(int ms) = 0;
  // Called once per turn of a loop that waits until a moment has come, with
  // the milliseconds still to go. The real clock sleeps part of them, so a
  // waiting screen does not keep a core busy; a virtual clock moves on.
  virtual void Idle(double remaining_ms) { (void)remaining_ms; }
};


// Time that moves only when the program waits: Sleep(ms) adds ms, Idle() adds
// one step (1 ms unless set), whatever remains of the wait. Counts in microseconds.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t idle_step_us = 1000) : idle_step_us_(idle_step_us) {}
  bool Query_Frequency(std::int64_t& counts_per_second) override {
    counts_per_second = 1000000;
    return has_counter_;
  }
  std::int64_t Counter() override { return now_us_; }
  std::int64_t Tick_Count() override { return now_us_ / 1000; }
  void Sleep(int ms) override { now_us_ += std::int64_t(ms > 0 ? ms : 0) * 1000; }
  void Idle(double) override { now_us_ += idle_step_us_; }

  void Advance_Us(std::int64_t us) { now_us_ += us; }
  std::int64_t Now_Us() const { return now_us_; }
  // Pretend there is no high-resolution counter (the tick count is used).
  void Set_Has_Counter(bool has) { has_counter_ = has; }

 private:
  std::int64_t now_us_ = 1000000;  // start away from zero, as a real counter does
  std::int64_t idle_step_us_;
  bool has_counter_ = true;
};
