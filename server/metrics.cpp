/*
 * Keeps the server's counters and histograms behind one mutex and renders them as Prometheus text
 * exposition. Every update takes the lock, and so does Text(), so a scrape sees one consistent
 * snapshot. A histogram stores plain per-bucket counts, and Write() turns them into the cumulative
 * counts the format expects.
 */
#include "server/metrics.h"

#include <cstdio>

namespace hofd {
namespace {
// "%.9g" keeps up to nine significant digits without trailing zeros, so 0.005 prints as "0.005"
// and 1e-5 as "1e-05".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

void Head(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}
}  // namespace

void Metrics::Count_Request(int status) {
  std::lock_guard lock(mutex_);
  ++requests_[status];
}

void Metrics::Count_Upload(const std::string& outcome, const std::string& reason) {
  std::lock_guard lock(mutex_);
  ++uploads_[{outcome, reason}];
}

void Metrics::Histogram::Observe(std::span<const double> bounds, double seconds) {
  // Resizing on each call keeps the bucket vector matching the bounds. A value lands only in the
  // first bucket whose bound is at least that value: with bounds {0.1, 1}, 0.5 goes to bucket 1. A
  // value above every bound fills no bucket but still counts toward count and sum, so it shows
  // only under +Inf.
  buckets.resize(bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (seconds <= bounds[i]) {
      ++buckets[i];
      break;
    }
  ++count;
  sum += seconds;
}

void Metrics::Histogram::Write(std::string& out, const std::string& name, const std::string& label,
                               std::span<const double> bounds) const {
  const std::string separator = label.empty() ? "" : ",";
  // Running total that makes the buckets cumulative: buckets {2, 3} print le 0.1 as 2 and le 1 as
  // 5.
  std::uint64_t below = 0;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    // An unobserved histogram has empty buckets, so its bounds print as 0.
    below += i < buckets.size() ? buckets[i] : 0;
    out += name + "_bucket{" + label + separator + "le=\"" + Number(bounds[i]) + "\"} " + std::to_string(below) + "\n";
  }
  // +Inf uses count, so it also includes values above the last bound.
  out += name + "_bucket{" + label + separator + "le=\"+Inf\"} " + std::to_string(count) + "\n";
  const std::string braces = label.empty() ? "" : "{" + label + "}";
  out += name + "_sum" + braces + " " + Number(sum) + "\n";
  out += name + "_count" + braces + " " + std::to_string(count) + "\n";
}

void Metrics::Observe_Store(const std::string& operation, double seconds) {
  std::lock_guard lock(mutex_);
  store_[operation].Observe(kBounds, seconds);
}

void Metrics::Set_Verify_Queue(std::size_t length) {
  std::lock_guard lock(mutex_);
  verify_queue_ = length;
}

void Metrics::Observe_Verification(const std::string& outcome, double seconds) {
  std::lock_guard lock(mutex_);
  ++verifications_[outcome];
  rerun_.Observe(kRerunBounds, seconds);
}

std::string Metrics::Text() const {
  std::lock_guard lock(mutex_);
  std::string out;
  Head(out, "brivale_hofd_requests_total", "counter", "HTTP requests answered, by status.");
  for (const auto& [status, count] : requests_)
    out += "brivale_hofd_requests_total{status=\"" + std::to_string(status) + "\"} " + std::to_string(count) + "\n";
  Head(out, "brivale_hofd_uploads_total", "counter", "Uploads, by outcome and reason.");
  for (const auto& [key, count] : uploads_)
    out += "brivale_hofd_uploads_total{outcome=\"" + key.first + "\",reason=\"" + key.second + "\"} " +
           std::to_string(count) + "\n";
  Head(out, "brivale_hofd_store_seconds", "histogram", "Time taken by the database, by store call.");
  for (const auto& [operation, h] : store_)
    h.Write(out, "brivale_hofd_store_seconds", "operation=\"" + operation + "\"", kBounds);
  Head(out, "brivale_hofd_verify_queue_length", "gauge", "Replays waiting for their re-run.");
  // A gauge, written without labels, holding the last length given to Set_Verify_Queue.
  out += "brivale_hofd_verify_queue_length " + std::to_string(verify_queue_) + "\n";
  Head(out, "brivale_hofd_verify_seconds", "histogram", "Time a replay's re-run took, its worker's start included.");
  rerun_.Write(out, "brivale_hofd_verify_seconds", "", kRerunBounds);
  Head(out, "brivale_hofd_verifications_total", "counter",
       "Re-runs of replays, by outcome (verified, rejected, stopped by the limits, failed and left pending).");
  for (const auto& [outcome, count] : verifications_)
    out += "brivale_hofd_verifications_total{outcome=\"" + outcome + "\"} " + std::to_string(count) + "\n";
  return out;
}

}  // namespace hofd
