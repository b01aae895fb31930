#include "server/table_cache.h"

#include <algorithm>
#include <vector>

#include "server/access_log.h"
#include "server/html_page.h"
#include "server/results_json.h"

namespace hofd {

// While the database fails it is asked again at most once a second (or once
// per max_age when that is shorter), so that an outage does not turn every
// request into a connection attempt.
TableCache::TableCache(Store& store, DefaultResults defaults, Clock::duration max_age, Logger log,
                       TableOptions options)
    : store_(store),
      defaults_(std::move(defaults)),
      options_(options),
      max_age_(max_age),
      retry_after_failure_(std::min<Clock::duration>(max_age, std::chrono::seconds(1))),
      log_(log ? std::move(log) : Logger(Log_Event)) {}

bool TableCache::Due(Clock::time_point now) const {
  if (!tables_) return true;
  if (failing_) return now - failed_ >= retry_after_failure_;
  return changes_ != built_changes_ || now - built_ >= max_age_;
}

std::shared_ptr<const Tables> TableCache::Current() {
  std::unique_lock state(mutex_);
  if (!Due(Clock::now())) return tables_;
  std::unique_lock refresh(refresh_mutex_, std::defer_lock);
  if (tables_) {
    // Someone is building already: the last tables meanwhile.
    if (!refresh.try_lock()) return tables_;
  } else {
    state.unlock();
    refresh.lock();
    state.lock();
  }
  if (Due(Clock::now())) {
    state.unlock();
    Refresh();
    state.lock();
  }
  return tables_;
}

void TableCache::Changed() {
  {
    std::lock_guard state(mutex_);
    ++changes_;
  }
  std::lock_guard refresh(refresh_mutex_);
  try {
    Refresh();
  } catch (const StoreError&) {
    // Nothing was ever built; the next reader tries again.
  }
}

void TableCache::Refresh() {
  std::uint64_t changes;
  {
    std::lock_guard state(mutex_);
    changes = changes_;
  }
  try {
    auto fresh = std::make_shared<Tables>();
    fresh->listing = Build_Listing(store_, defaults_, options_);
    fresh->table = Table_Of(fresh->listing);
    fresh->text = hof::Write_Table(fresh->table);
    fresh->page = Html_Page(fresh->listing);
    fresh->json = Results_Json(fresh->listing);
    bool recovered;
    {
      std::lock_guard state(mutex_);
      tables_ = std::move(fresh);
      built_ = Clock::now();
      built_changes_ = changes;
      recovered = failing_;
      failing_ = false;
    }
    if (recovered) log_("the database answers again; the table is current");
  } catch (const StoreError& e) {
    bool first, have_tables;
    {
      std::lock_guard state(mutex_);
      first = !failing_;
      failing_ = true;
      failed_ = Clock::now();
      have_tables = tables_ != nullptr;
    }
    if (first)
      log_(std::string("error: the table cannot be read, ") +
           (have_tables ? "serving the last good one until the database answers: " : "nothing to serve yet: ") +
           e.what());
    if (!have_tables) throw;
  }
}

}  // namespace hofd
