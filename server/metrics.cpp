#include "server/metrics.h"

#include <cstdio>

namespace hofd {
namespace {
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

void Metrics::Observe_Store(const std::string& operation, double seconds) {
  std::lock_guard lock(mutex_);
  Histogram& h = store_[operation];
  for (std::size_t i = 0; i < kBounds.size(); ++i)
    if (seconds <= kBounds[i]) {
      ++h.buckets[i];
      break;
    }
  ++h.count;
  h.sum += seconds;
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
  for (const auto& [operation, h] : store_) {
    std::string label = "operation=\"" + operation + "\"";
    std::uint64_t below = 0;
    for (std::size_t i = 0; i < kBounds.size(); ++i) {
      below += h.buckets[i];
      out += "brivale_hofd_store_seconds_bucket{" + label + ",le=\"" + Number(kBounds[i]) + "\"} " +
             std::to_string(below) + "\n";
    }
    out += "brivale_hofd_store_seconds_bucket{" + label + ",le=\"+Inf\"} " + std::to_string(h.count) + "\n";
    out += "brivale_hofd_store_seconds_sum{" + label + "} " + Number(h.sum) + "\n";
    out += "brivale_hofd_store_seconds_count{" + label + "} " + std::to_string(h.count) + "\n";
  }
  return out;
}

}  // namespace hofd
