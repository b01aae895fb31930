// The rows the public sees: the 15 best of each mode from the store, as the
// table options pick them, padded with the invented results when there are
// fewer. The table text, the page and hof.json are all written from them.
#pragma once

#include <array>
#include <cstdint>

#include "common/default_results.h"
#include "online/hof_protocol.h"
#include "server/store.h"

namespace hofd {

struct TableOptions {
  // Only Verified rows are listed.
  bool verified_only = false;
  // 0..15: a row that is not Verified is listed only where its place would
  // be below this many rows. The best `hold_top` Verified rows come first;
  // when there are that many, the best of any state ranking below the last
  // of them follow. With fewer, only those Verified rows are listed.
  int hold_top = 0;
};

struct ListedRow {
  hof::TableEntry entry;  // the name in Windows-1252
  ReplayState state = ReplayState::None;
  std::int64_t id = 0;  // the store's row; 0 for a padding result
};
using Listing = std::array<std::array<ListedRow, hof::kResultsPerMode>, hof::kModes>;

// The stored rows of `mode` the options list, best first (at most 15).
std::vector<StoredResult> Listed_Rows(Store& store, int mode, const TableOptions& options);

// Each mode's listed rows, padded with `defaults` to 15: every stored row
// kept, in score order (a stored row goes above an equal default).
Listing Build_Listing(Store& store, const DefaultResults& defaults, const TableOptions& options = {});
// The listing's entries, as hof_data.txt carries them.
hof::Table Table_Of(const Listing& listing);
hof::Table Build_Table(Store& store, const DefaultResults& defaults, const TableOptions& options = {});

}  // namespace hofd
