// Uploads per address: a token bucket each, refilled at `per_minute` tokens
// a minute up to `burst`. Thread-safe.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace hofd {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(double per_minute, double burst) : per_second_(per_minute / 60.0), burst_(burst) {}
  // Takes a token of `address`'s bucket; false when it is empty.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  // Buckets that have filled up again are forgotten once there are this many.
  static constexpr std::size_t kMostBuckets = 10000;
  void Forget_Full(Clock::time_point now);

  double per_second_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace hofd
