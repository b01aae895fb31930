// The server's counters for /metrics, in Prometheus' text exposition format
// (version 0.0.4): requests by status, uploads by outcome and reason, the
// time the database takes, as a histogram per store call, and the replays'
// verification: the queue's length, the re-runs' times and their outcomes.
// Thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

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
  // The replays waiting for a worker.
  void Set_Verify_Queue(std::size_t length);
  // A re-run that ended `outcome` (verified, rejected, stopped, failed) after `seconds`.
  void Observe_Verification(const std::string& outcome, double seconds);
  std::string Text() const;

  // The histogram's upper bounds in seconds; +Inf follows.
  static constexpr std::array<double, 12> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                     0.05,   0.1,   0.25,   0.5,   1,    5};
  // The same for a replay's re-run, which takes a second or so.
  static constexpr std::array<double, 10> kRerunBounds = {0.1, 0.25, 0.5, 1, 2, 5, 10, 30, 60, 120};

 private:
  struct Histogram {
    std::vector<std::uint64_t> buckets;  // each bound's own count, summed when written
    std::uint64_t count = 0;
    double sum = 0;
    void Observe(std::span<const double> bounds, double seconds);
    void Write(std::string& out, const std::string& name, const std::string& label,
               std::span<const double> bounds) const;
  };
  mutable std::mutex mutex_;
  std::map<int, std::uint64_t> requests_;
  std::map<std::pair<std::string, std::string>, std::uint64_t> uploads_;
  std::map<std::string, Histogram> store_;
  std::size_t verify_queue_ = 0;
  Histogram rerun_;
  std::map<std::string, std::uint64_t> verifications_;
};

}  // namespace hofd
