// The table text and the page, built once per change of the results and
// shared by every request until the next change. A change made by another
// server on the same database shows once `max_age` has passed.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "common/default_results.h"
#include "online/hof_protocol.h"
#include "server/store.h"

namespace hofd {

struct Tables {
  hof::Table table;
  std::string text;  // hof_data.txt, Windows-1252
  std::string page;  // the HTML page, UTF-8
};

// The 15 best of each mode from `store`; a mode with fewer is padded with
// `defaults`, every stored result kept, in score order (a stored result goes
// above an equal default).
hof::Table Build_Table(Store& store, const DefaultResults& defaults);

class TableCache {
 public:
  using Clock = std::chrono::steady_clock;
  TableCache(Store& store, DefaultResults defaults, Clock::duration max_age)
      : store_(store), defaults_(std::move(defaults)), max_age_(max_age) {}
  // The current tables; built again when a change was noted or they are too old.
  std::shared_ptr<const Tables> Current();
  void Changed();

 private:
  Store& store_;
  DefaultResults defaults_;
  Clock::duration max_age_;
  std::mutex mutex_;
  std::shared_ptr<const Tables> tables_;
  Clock::time_point built_;
  bool stale_ = true;
};

}  // namespace hofd
