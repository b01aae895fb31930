// A result's replay on the wire, from the game's side: the replay sent after
// its upload form, and a verified result's replay fetched to be watched. Both
// are exchanges of their own beside the form and the table, which they leave
// as they are (hof_protocol.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/hof_transfer.h"

namespace online {

// How the server took a replay.
enum class ReplaySent {
  Kept,       // 2xx: kept, waiting for its re-run
  Unknown,    // 404: the server keeps no replays (or knows no such result); the upload stands as it is
  Refused,    // any other answer: refused, its line says why
  NoAnswer,   // the exchange did not run to its end (no connection, time-out, closing)
  TooLarge,   // larger than the server takes: not sent
};

struct ReplayAnswer {
  ReplaySent sent = ReplaySent::NoAnswer;
  long status = 0;
  std::string line;  // the answer's first line, at most 200 bytes
};

// POST hof::Replay_Upload_Path(game, player) with the replay file's bytes.
ReplayAnswer Post_Replay(const ServerAddress& server, std::int64_t game, std::int64_t player,
                         std::span<const std::uint8_t> replay, const WhileWaiting& waiting,
                         const TransferLimits& limits = {});

// GET `path` (a verified row's replay, hof::kReplayPath + "/" + id): the
// bytes when the answer is 200 and holds at most hof::kMostReplayBody bytes;
// nothing otherwise (also when more arrived than that).
std::optional<std::vector<std::uint8_t>> Get_Replay(const ServerAddress& server, std::string_view path,
                                                    const WhileWaiting& waiting, TransferLimits limits = {});

}  // namespace online
