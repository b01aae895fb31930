#include "server/rate_limiter.h"

#include <algorithm>

namespace hofd {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMostBuckets) Forget_Full(now);
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  double elapsed = std::chrono::duration<double>(now - b.updated).count();
  b.tokens = std::min(burst_, b.tokens + std::max(elapsed, 0.0) * per_second_);
  b.updated = now;
  if (b.tokens < 1.0 - 1e-9) return false;  // a token refilled in several steps may fall short by rounding
  b.tokens -= 1.0;
  return true;
}

void RateLimiter::Forget_Full(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + elapsed * per_second_ >= burst_;
  });
}

}  // namespace hofd
