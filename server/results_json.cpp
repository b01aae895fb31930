/*
 * Builds hof.json from a listing: one object for each mode, each row ranked from 1 in listing
 * order, with its name converted to UTF-8 and a download path only when it is verified with a
 * positive id.
 */
#include "server/results_json.h"

#include <nlohmann/json.hpp>

#include "common/text_encoding.h"

namespace hofd {

// Id 12 gives the replay path followed by "/12".
std::string Replay_Download_Path(std::int64_t id) { return std::string(hof::kReplayPath) + "/" + std::to_string(id); }

std::string Results_Json(const Listing& listing) {
  nlohmann::ordered_json modes = nlohmann::ordered_json::array();
  // Every mode from 0 to hof::kModes - 1 is written, and a mode without rows gets an empty results
  // array.
  for (int mode = 0; mode < hof::kModes; ++mode) {
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    // The rank is the row's place in the listing, not worked out from scores, so equal scores get
    // different ranks.
    int rank = 1;
    for (const ListedRow& row : listing[std::size_t(mode)]) {
      nlohmann::ordered_json r = {{"rank", rank++},
                          {"name", Windows1252_To_Utf8(row.entry.name)},
                          {"score", row.entry.score},
                          {"level", row.entry.level},
                          {"mode", mode},
                          {"difficulty", row.entry.difficulty},
                          {"state", Replay_State_Text(row.state)}};
      // The id test keeps a row without a stored id from getting a link.
      if (row.state == ReplayState::Verified && row.id > 0) r["replay"] = Replay_Download_Path(row.id);
      results.push_back(std::move(r));
    }
    modes.push_back({{"mode", mode}, {"results", std::move(results)}});
  }
  nlohmann::ordered_json document = {{"modes", std::move(modes)}};
  // Never an exception for a byte that is not UTF-8 (the conversion gives
  // none): replaced, as a last guard.
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace hofd
