// POST /brivale/replay?gid=G&player=P: a result's replay, sent by the game
// right after the result's upload. Checked at once as far as it can be
// without its re-run (see replay_refusal.h); a replay that passes is kept
// with its result, which goes to pending, and queued for its re-run.
//   202 kept and queued;  400 the query is malformed;  404 no such result;
//   409 a replay was already sent for it;  413 longer than 1 MiB (the front);
//   422 refused, and why (the result goes to rejected, unless the replay only
//   lacks part of the game);  429 rate limited, as uploads are;  503 the
//   queue is full (nothing changes) or the database fails.
// An address under a ban is answered 202 and nothing is done.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "server/service.h"

namespace hofd {

// The game id and the player id of the query "gid=G&player=P" (exactly
// those two fields, in that order, decimal numbers); nothing otherwise.
std::optional<std::pair<std::int64_t, std::int64_t>> Parse_Replay_Query(std::string_view query);

void Install_Replay_Upload(HttpFront& front, ServiceParts parts);

}  // namespace hofd
