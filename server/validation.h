// What the server accepts of an upload, beyond the form being well made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/hof_protocol.h"
#include "server/store.h"

namespace hofd {

// The highest score a game of `mode` (0 Adventure, 1 Arcade) and
// `difficulty` (0..2) can hold when it ends on `level` (1..36): the sum of
// the most points each level up to it can give. 0 outside those ranges.
std::int64_t Score_Ceiling(int mode, int difficulty, int level);

// An upload refused: the HTTP status and a short reason for the answer.
struct Refusal {
  int status = 400;
  std::string reason;
};

// Checks an upload body as it arrived: the form (400), then the values (422).
// On success the result to store (the name trimmed).
struct Judgement {
  std::optional<Result> result;
  Refusal refusal;
};
Judgement Judge_Upload(std::string_view body);

}  // namespace hofd
