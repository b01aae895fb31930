// The table text and the page, built once per change of the results and
// shared by every request until the next change. A change made by another
// server on the same database shows once `max_age` has passed.
//
// A build never takes the tables away: readers keep getting the last good
// tables while a new one is built, and while the database fails (its error
// is logged once per outage). Only when no build ever succeeded is there
// nothing to serve, and Current() throws the StoreError.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/default_results.h"
#include "online/hof_protocol.h"
#include "server/store.h"
#include "server/table_build.h"

namespace hofd {

// One listing written three ways: the same rows in the same order.
struct Tables {
  Listing listing;
  hof::Table table;
  std::string text;  // hof_data.txt, Windows-1252
  std::string page;  // the HTML page, UTF-8
  std::string json;  // hof.json, UTF-8
};

class TableCache {
 public:
  using Clock = std::chrono::steady_clock;
  using Logger = std::function<void(const std::string&)>;
  // `log` takes the operator's lines (the outage and its end); Log_Event by default.
  // `options` pick the rows listed (see TableOptions).
  TableCache(Store& store, DefaultResults defaults, Clock::duration max_age, Logger log = {},
             TableOptions options = {});
  // The current tables; built again when a change was noted or they are too
  // old. While another thread builds, or the database fails, the last good
  // tables.
  std::shared_ptr<const Tables> Current();
  // The results changed: the tables are built again now and replace the old
  // ones once ready. When the build fails the next reader tries again.
  void Changed();

 private:
  bool Due(Clock::time_point now) const;  // with mutex_ held
  // Builds and swaps in new tables; with refresh_mutex_ held. Throws only
  // when it failed and there are no tables at all.
  void Refresh();

  Store& store_;
  DefaultResults defaults_;
  TableOptions options_;
  Clock::duration max_age_, retry_after_failure_;
  Logger log_;
  std::mutex refresh_mutex_;  // one build at a time
  std::mutex mutex_;          // the fields below
  std::shared_ptr<const Tables> tables_;
  Clock::time_point built_, failed_;
  std::uint64_t changes_ = 0, built_changes_ = 0;
  bool failing_ = false;
};

}  // namespace hofd
