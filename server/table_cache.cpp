#include "server/table_cache.h"

#include <algorithm>
#include <vector>

#include "server/html_page.h"

namespace hofd {

hof::Table Build_Table(Store& store, const DefaultResults& defaults) {
  hof::Table table;
  for (int mode = 0; mode < hof::kModes; ++mode) {
    std::vector<hof::TableEntry> entries;
    for (const StoredResult& r : store.Best(mode, hof::kResultsPerMode))
      entries.push_back({r.name, std::int32_t(r.score), std::int32_t(r.level), std::int32_t(r.difficulty)});
    std::size_t stored = entries.size();
    const auto& padding = defaults[std::size_t(mode)];
    for (std::size_t i = 0; stored + i < std::size_t(hof::kResultsPerMode); ++i)
      entries.push_back({padding[i].Name, padding[i].Score, padding[i].Level, padding[i].Difficulty});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const hof::TableEntry& a, const hof::TableEntry& b) { return a.score > b.score; });
    std::copy_n(entries.begin(), hof::kResultsPerMode, table[std::size_t(mode)].begin());
  }
  return table;
}

std::shared_ptr<const Tables> TableCache::Current() {
  std::lock_guard lock(mutex_);
  Clock::time_point now = Clock::now();
  if (stale_ || !tables_ || now - built_ >= max_age_) {
    auto fresh = std::make_shared<Tables>();
    fresh->table = Build_Table(store_, defaults_);
    fresh->text = hof::Write_Table(fresh->table);
    fresh->page = Html_Page(fresh->table);
    tables_ = std::move(fresh);
    built_ = now;
    stale_ = false;
  }
  return tables_;
}

void TableCache::Changed() {
  std::lock_guard lock(mutex_);
  stale_ = true;
}

}  // namespace hofd
