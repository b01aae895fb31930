// The checks a replay passes before its re-run, shared by the upload route
// (which answers 422 at once) and the verifier worker (which meets the same
// replay again, from the store): it must be readable, belong to the result's
// game, be made with the server's level data, hold the whole game, and end
// as the uploaded result says. Each refusal is one line in our own words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/replay_file.h"

namespace hofd {

// What the stored result says of its game.
struct ExpectedResult {
  std::int64_t game = 0, score = 0;
  int level = 0, mode = 0, difficulty = 0;
};

struct ReplayRefusal {
  std::string reason;
  // The result goes to Rejected with the reason. Only a replay that does not
  // hold the whole game leaves it as it was (a later, whole one may come).
  bool rejects_result = true;
};

// "the replay cannot be read: " and the reader's line.
std::string Unreadable_Reason(const std::string& error);

// Nothing when the replay may go on to its re-run.
std::optional<ReplayRefusal> Refuse_Replay(const ReplayFile& replay, const ExpectedResult& expected,
                                           std::uint64_t data_digest);

// One line of at most 300 bytes, control characters made spaces: what a
// reason may be wherever it is shown.
std::string One_Line(std::string text);

}  // namespace hofd
