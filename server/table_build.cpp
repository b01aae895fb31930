/*
 * Picks and orders each mode's public rows. Listed_Rows asks the store for the best rows under the
 * table options, in one query or in two: the best Verified rows, then rows of any state ranking
 * below the last of them. Build_Listing turns those rows into ListedRows and pads them with
 * default results up to kResultsPerMode. It then orders them by score and keeps the top
 * kResultsPerMode. Table_Of keeps only the entries.
 */
#include "server/table_build.h"

#include <algorithm>
#include <vector>

namespace hofd {

std::vector<StoredResult> Listed_Rows(Store& store, int mode, const TableOptions& options) {
  const int count = hof::kResultsPerMode;
  if (options.verified_only) return store.Best({mode, count, true, std::nullopt});
  // Out-of-range hold_top values are clamped: -3 acts as 0, and 20 acts as kResultsPerMode.
  int held = std::clamp(options.hold_top, 0, count);
  if (held == 0) return store.Best({mode, count, false, std::nullopt});
  std::vector<StoredResult> rows = store.Best({mode, held, true, std::nullopt});
  // Fewer Verified rows than held means only those are listed; when held equals count, the
  // Verified rows already fill the table.
  if (int(rows.size()) < held || held == count) return rows;
  const StoredResult& last = rows.back();
  // The cursor is the last held row's (score, id), so the second query returns only rows ranking
  // strictly below it and repeats none; with hold_top 3 that is up to 12 more rows.
  std::vector<StoredResult> below = store.Best({mode, count - held, false, std::pair{last.score, last.id}});
  rows.insert(rows.end(), below.begin(), below.end());
  return rows;
}

Listing Build_Listing(Store& store, const DefaultResults& defaults, const TableOptions& options) {
  Listing listing;
  for (int mode = 0; mode < hof::kModes; ++mode) {
    std::vector<ListedRow> rows;
    for (const StoredResult& r : Listed_Rows(store, mode, options))
      rows.push_back({{r.name, std::int32_t(r.score), std::int32_t(r.level), std::int32_t(r.difficulty)}, r.state, r.id});
    std::size_t stored = rows.size();
    const auto& padding = defaults[std::size_t(mode)];
    // Only the shortfall is padded, from the start of the defaults: 12 stored rows take defaults
    // 0, 1 and 2.
    for (std::size_t i = 0; stored + i < std::size_t(hof::kResultsPerMode); ++i)
      rows.push_back({{padding[i].Name, padding[i].Score, padding[i].Level, padding[i].Difficulty}, ReplayState::None, 0});
    // The stable sort keeps stored rows, which were pushed first, ahead of an equal-score default
    // and in the store's order among themselves.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListedRow& a, const ListedRow& b) { return a.entry.score > b.entry.score; });
    std::copy_n(rows.begin(), hof::kResultsPerMode, listing[std::size_t(mode)].begin());
  }
  return listing;
}

hof::Table Table_Of(const Listing& listing) {
  hof::Table table;
  for (std::size_t mode = 0; mode < listing.size(); ++mode)
    for (std::size_t place = 0; place < listing[mode].size(); ++place) table[mode][place] = listing[mode][place].entry;
  return table;
}

hof::Table Build_Table(Store& store, const DefaultResults& defaults, const TableOptions& options) {
  return Table_Of(Build_Listing(store, defaults, options));
}

}  // namespace hofd
