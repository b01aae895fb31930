// hof.json: the listed rows with their state, for programs (the game's
// Internet tab, community sites). Exactly the rows of hof_data.txt in its
// order; never a player or game id.
//
// {"modes":[{"mode":0,"results":[{"rank":1,"name":"Arthur","score":60000,
//   "level":20,"mode":0,"difficulty":1,"state":"verified",
//   "replay":"/brivale/replay/12"}, ... 15 rows]},{"mode":1,...}]}
//
// "replay" is there only for a verified row; a padding row is "none".
#pragma once

#include <cstdint>
#include <string>

#include "server/table_build.h"

namespace hofd {

// Where a verified row's replay is downloaded: "/brivale/replay/<id>".
std::string Replay_Download_Path(std::int64_t id);
// The whole document, UTF-8 (names converted from Windows-1252).
std::string Results_Json(const Listing& listing);

}  // namespace hofd
