// Which rows of the Internet table were proven by their replays: the server
// re-ran the result's replay with the game's rules and reached its score
// ("verified"), and offers that replay for download. The game reads this from
// hof.json, fetched after the table text, and treats it as hostile: a row is
// marked only when every field is of its kind and the row is the table
// text's row of the same mode and rank, with the same name and score. Any
// other text marks nothing; the table shows as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/hof_transfer.h"

namespace online {

struct RowProof {
  bool verified = false;
  std::int64_t replay_id = 0;  // the server's id of the row's replay (1 and up), when verified
  bool operator==(const RowProof&) const = default;
};
using RowProofs = std::array<std::array<RowProof, kHallOfFamePlaces>, kHallOfFameModes>;

// The proofs of the table last fetched (InternetHallOfFame).
extern RowProofs InternetProofs;

// The most bytes of hof.json read; a longer answer marks nothing.
constexpr std::size_t kMostResultsJson = 64 * 1024;

// Reads hof.json against `table`.
RowProofs Read_Row_Proofs(std::string_view json, const InternetTables& table);

// Fetches hof.json and reads it against `table` into `proofs`; any failure
// (no answer, not 200, too long, not such a text) leaves no row marked.
// True when the answer was read.
bool Get_Row_Proofs(const ServerAddress& server, const InternetTables& table, RowProofs& proofs,
                    const WhileWaiting& waiting, const TransferLimits& limits = {});

// Where a verified row's replay is fetched: hof::kReplayPath + "/" + id.
std::string Replay_Download_Path(std::int64_t replay_id);

}  // namespace online
