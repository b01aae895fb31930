// What the public reads of the results beyond the table text and the page:
// hof.json, and the replay of a verified result.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/service.h"

namespace hofd {

// A row id as a path names it: decimal digits only, no sign, no leading
// zero, 1..INT64_MAX; nothing otherwise.
std::optional<std::int64_t> Row_Id_From_Path(std::string_view text);

// GET /brivale/hof.json and GET /brivale/replay/<id> (a Verified row's
// replay as an attachment; 404 for any other row or id).
void Install_Result_Routes(HttpFront& front, ServiceParts parts);

}  // namespace hofd
