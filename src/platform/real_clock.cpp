#include <SDL.h>

#include "platform/clock.h"

namespace {
class SdlClock final : public Clock {
 public:
  bool Query_Frequency(std::int64_t& counts_per_second) override {
    counts_per_second = std::int64_t(SDL_GetPerformanceFrequency());
    return counts_per_second > 0;
  }
  std::int64_t Counter() override { return std::int64_t(SDL_GetPerformanceCounter()); }
  std::int64_t Tick_Count() override { return std::int64_t(SDL_GetTicks64()); }
  void Sleep(int ms) override { SDL_Delay(Uint32(ms > 0 ? ms : 0)); }
};
}  // namespace

Clock& Real_Clock() {
  static SdlClock clock;
  return clock;
}
