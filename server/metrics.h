// The server's counters for /metrics, in Prometheus' text exposition format
// (version 0.0.4): requests by status, uploads by outcome and reason, and the
// time the database takes, as a histogram per store call. Thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace hofd {

class Metrics {
 public:
  void Count_Request(int status);
  // `outcome` "accepted" or "refused"; `reason` one of a fixed few words
  // (never a client's text), so that the series stay few.
  void Count_Upload(const std::string& outcome, const std::string& reason);
  // One store call (`operation`: put, best, all, remove, healthy, backup)
  // that took `seconds`, whether it succeeded or not.
  void Observe_Store(const std::string& operation, double seconds);
  std::string Text() const;

  // The histogram's upper bounds in seconds; +Inf follows.
  static constexpr std::array<double, 12> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                     0.05,   0.1,   0.25,   0.5,   1,    5};

 private:
  struct Histogram {
    std::array<std::uint64_t, kBounds.size()> buckets{};  // each bound's own count, summed when written
    std::uint64_t count = 0;
    double sum = 0;
  };
  mutable std::mutex mutex_;
  std::map<int, std::uint64_t> requests_;
  std::map<std::pair<std::string, std::string>, std::uint64_t> uploads_;
  std::map<std::string, Histogram> store_;
};

}  // namespace hofd
