#include <SDL.h>

#include "platform/real_clock.h"

namespace {
// How long the real clock sleeps in one turn of a wait with `remaining_ms`
// to go: the remaining time rounded to whole milliseconds, at most 4 (so the
// window's events and timers are still served every few milliseconds), none
// in the last half millisecond, which is spun out.
int Idle_Sleep_Ms(double remaining_ms) {
  constexpr int kLongestIdleSleepMs = 4;
  if (!(remaining_ms >= 0.5)) return 0;
  return remaining_ms >= kLongestIdleSleepMs ? kLongestIdleSleepMs : int(remaining_ms + 0.5);
}

class SdlClock final : public Clock {
 public:
  bool Query_Frequency(std::int64_t& counts_per_second) override {
    counts_per_second = std::int64_t(SDL_GetPerformanceFrequency());
    return counts_per_second > 0;
  }
  std::int64_t Counter() override { return std::int64_t(SDL_GetPerformanceCounter()); }
  std::int64_t Tick_Count() override { return std::int64_t(SDL_GetTicks64()); }
  void Sleep(int ms) override { SDL_Delay(Uint32(ms > 0 ? ms : 0)); }
  void Idle(double remaining_ms) override {
    if (int ms = Idle_Sleep_Ms(remaining_ms); ms > 0) SDL_Delay(Uint32(ms));
  }
};
}  // namespace

Clock& Real_Clock() {
  static SdlClock clock;
  return clock;
}
