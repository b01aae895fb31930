#include "server/rate_limiter.h"

#include <algorithm>

namespace hofd {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto found = index_.find(address);
  if (found != index_.end()) {
    by_use_.splice(by_use_.begin(), by_use_, found->second);
  } else {
    // An evicted address starts again with a full bucket: the cap bounds
    // memory, and the address pushed out is the one quiet for longest.
    if (index_.size() >= most_addresses_) {
      index_.erase(by_use_.back().address);
      by_use_.pop_back();
    }
    by_use_.push_front(Bucket{address, burst_, now});
    index_.emplace(address, by_use_.begin());
  }
  Bucket& b = by_use_.front();
  double elapsed = std::chrono::duration<double>(now - b.updated).count();
  b.tokens = std::min(burst_, b.tokens + std::max(elapsed, 0.0) * per_second_);
  b.updated = now;
  if (b.tokens < 1.0 - 1e-9) return false;  // a token refilled in several steps may fall short by rounding
  b.tokens -= 1.0;
  return true;
}

std::size_t RateLimiter::Addresses() {
  std::lock_guard lock(mutex_);
  return index_.size();
}

}  // namespace hofd
