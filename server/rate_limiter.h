// Uploads per address: a token bucket each, refilled at `per_minute` tokens
// a minute up to `burst`. At most `most_addresses` buckets are kept: a new
// address past that pushes out the one heard from longest ago (a list in
// order of use and a hash map into it, so a call costs the same however many
// addresses there are). Thread-safe.
#pragma once

#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace hofd {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kDefaultMostAddresses = 10000;
  RateLimiter(double per_minute, double burst, std::size_t most_addresses = kDefaultMostAddresses)
      : per_second_(per_minute / 60.0), burst_(burst), most_addresses_(most_addresses < 1 ? 1 : most_addresses) {}
  // Takes a token of `address`'s bucket; false when it is empty.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());
  // How many addresses have a bucket.
  std::size_t Addresses();

 private:
  struct Bucket {
    std::string address;
    double tokens;
    Clock::time_point updated;
  };
  using Buckets = std::list<Bucket>;  // the most recently used first

  double per_second_, burst_;
  std::size_t most_addresses_;
  std::mutex mutex_;
  Buckets by_use_;
  std::unordered_map<std::string, Buckets::iterator> index_;
};

}  // namespace hofd
