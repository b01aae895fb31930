/*
 * Sends a replay with Post_Bytes and sorts the HTTP status into ReplaySent. It also fetches a
 * replay with a plain GET. Both answers are bounded by byte counts, and neither function touches
 * shared state.
 */
#include "online/replay_transfer.h"

#include <algorithm>

#include "online/hof_protocol.h"

namespace online {
namespace {
constexpr std::size_t kMostLine = 200;

// The text up to the first CR or LF, cut to kMostLine bytes.
std::string First_Line(const std::string& text) {
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  return line.substr(0, kMostLine);
}
}  // namespace

ReplayAnswer Post_Replay(const ServerAddress& server, std::int64_t game, std::int64_t player,
                         std::span<const std::uint8_t> replay, const WhileWaiting& waiting,
                         const TransferLimits& limits) {
  ReplayAnswer result;
  // The replay is not sent at all, and status stays 0.
  if (replay.size() > hof::kMostReplayBody) {
    result.sent = ReplaySent::TooLarge;
    return result;
  }
  TransferLimits kept = limits;
  kept.most_kept = std::min(kept.most_kept, std::size_t(4096));  // one line is all an answer says
  const std::string_view body(reinterpret_cast<const char*>(replay.data()), replay.size());
  const Answer answer =
      Post_Bytes(server, hof::Replay_Upload_Path(game, player), hof::kReplayContentType, body, waiting, kept);
  result.status = answer.status;
  result.line = First_Line(answer.kept);
  // Status 202 gives Kept, 404 gives Unknown, and 400 or 500 gives Refused. An incomplete exchange
  // is NoAnswer whatever its status.
  if (!answer.complete || answer.status == 0) result.sent = ReplaySent::NoAnswer;
  else if (answer.status >= 200 && answer.status < 300) result.sent = ReplaySent::Kept;
  else if (answer.status == 404) result.sent = ReplaySent::Unknown;
  else result.sent = ReplaySent::Refused;
  return result;
}

std::optional<std::vector<std::uint8_t>> Get_Replay(const ServerAddress& server, std::string_view path,
                                                    const WhileWaiting& waiting, TransferLimits limits) {
  // One byte more than a replay may have is kept, so that a longer answer is
  // seen as such whatever `received` says.
  limits.most_kept = hof::kMostReplayBody + 1;
  const Answer answer = Exchange(server, path, false, {}, waiting, limits);
  // received catches answers longer than what was kept. A 206 or any other non-200 status also
  // gives nothing.
  if (!answer.complete || answer.status != 200 || answer.received > hof::kMostReplayBody ||
      answer.kept.size() > hof::kMostReplayBody)
    return std::nullopt;
  return std::vector<std::uint8_t>(answer.kept.begin(), answer.kept.end());
}

}  // namespace online
