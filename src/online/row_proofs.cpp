/*
 * Marks which rows of the fetched table the server reports as verified, with the id of each row's
 * replay. Get_Row_Proofs fetches the results JSON, and Read_Row_Proofs parses it without
 * exceptions and walks each mode group. Proof_Of accepts a row only when it matches the table
 * entry at its rank in both score and name. The table passed in is therefore the one every row is
 * judged against, and a place claimed twice gets no proof.
 */
#include "online/row_proofs.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/text_encoding.h"
#include "online/hof_protocol.h"

namespace online {

RowProofs InternetProofs;

namespace {
using Json = nlohmann::json;

// A whole number in JSON (never a fraction, never beyond 64 bits).
std::optional<std::int64_t> Whole(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    // A whole number above INT64_MAX is refused. Fractions and strings fall through to nothing.
    if (value > std::uint64_t(INT64_MAX)) return std::nullopt;
    return std::int64_t(value);
  }
  if (it->is_number_integer()) return it->get<std::int64_t>();
  return std::nullopt;
}

const std::string* Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  // Points into `object`, so it stays valid only while the parsed document does.
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The id in "/brivale/replay/<digits>", 1 and up; nothing for any other text.
std::optional<std::int64_t> Replay_Id(std::string_view path) {
  const std::string prefix = std::string(hof::kReplayPath) + "/";
  if (path.size() <= prefix.size() || path.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = path.substr(prefix.size());
  // At most 18 digits cannot overflow int64. A leading zero is refused, so "/brivale/replay/42"
  // gives 42 but "/brivale/replay/042" gives nothing. A "-" is parsed but then fails id < 1.
  if (digits.size() > 18 || digits.front() == '0') return std::nullopt;
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size() || id < 1) return std::nullopt;
  return id;
}

// The proof a row of mode `mode` gives, with its place (0..14), when it is
// a verified row of the table text.
std::optional<std::pair<int, RowProof>> Proof_Of(const Json& row, std::int64_t mode, const InternetTables& table) {
  if (!row.is_object()) return std::nullopt;
  const auto rank = Whole(row, "rank"), row_mode = Whole(row, "mode"), score = Whole(row, "score");
  const std::string* name = Text(row, "name");
  const std::string* state = Text(row, "state");
  const std::string* replay = Text(row, "replay");
  if (!rank || !row_mode || !score || !name || !state || !replay) return std::nullopt;
  // The row's own mode must equal its group's mode.
  if (*row_mode != mode || *rank < 1 || *rank > kHallOfFamePlaces || *state != "verified") return std::nullopt;
  const auto id = Replay_Id(*replay);
  if (!id) return std::nullopt;
  const int place = int(*rank - 1);
  const HallOfFameEntry& entry = table[std::size_t(mode)][std::size_t(place)];
  // The table holds Windows-1252 names, so the name is converted to UTF-8 before comparing. Any
  // difference in score or name drops the row.
  if (*score != entry.Score || *name != Windows1252_To_Utf8(entry.Name)) return std::nullopt;
  return std::pair{place, RowProof{true, *id}};
}
}  // namespace

RowProofs Read_Row_Proofs(std::string_view json, const InternetTables& table) {
  RowProofs proofs{};
  // An over-long text gives no proofs at all rather than a partial read.
  if (json.size() > kMostResultsJson) return proofs;
  // With exceptions off, bad JSON comes back as a discarded value instead of throwing.
  const Json document = Json::parse(json.begin(), json.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) return proofs;
  const auto modes = document.find("modes");
  if (modes == document.end() || !modes->is_array()) return proofs;
  // A place claimed by two rows is marked by neither.
  std::array<std::array<int, kHallOfFamePlaces>, kHallOfFameModes> claims{};
  for (const Json& group : *modes) {
    if (!group.is_object()) continue;
    const auto mode = Whole(group, "mode");
    const auto results = group.find("results");
    // Groups with a missing or out-of-range mode, or without a results array, are skipped.
    if (!mode || *mode < 0 || *mode >= kHallOfFameModes || results == group.end() || !results->is_array()) continue;
    for (const Json& row : *results) {
      const auto proof = Proof_Of(row, *mode, table);
      if (!proof) continue;
      const auto m = std::size_t(*mode), p = std::size_t(proof->first);
      // The first claim sets the proof and the second resets it to an empty RowProof. Any later
      // claim leaves it empty, since the count is then past 1.
      if (++claims[m][p] == 1) proofs[m][p] = proof->second;
      else proofs[m][p] = RowProof{};
    }
  }
  return proofs;
}

bool Get_Row_Proofs(const ServerAddress& server, const InternetTables& table, RowProofs& proofs,
                    const WhileWaiting& waiting, const TransferLimits& limits) {
  // Cleared first, so a failed fetch leaves no proofs.
  proofs = RowProofs{};
  TransferLimits capped = limits;
  // One byte over the limit is kept, so that a longer answer is recognised through received.
  capped.most_kept = kMostResultsJson + 1;
  const Answer answer = Exchange(server, hof::kResultsJsonPath, false, {}, waiting, capped);
  if (!answer.complete || answer.status != 200 || answer.received > kMostResultsJson) return false;
  proofs = Read_Row_Proofs(answer.kept, table);
  // True once the answer arrived whole, even if its JSON gave no proofs.
  return true;
}

std::string Replay_Download_Path(std::int64_t replay_id) {
  // Id 42 gives "/brivale/replay/42", the form Replay_Id reads back.
  return std::string(hof::kReplayPath) + "/" + std::to_string(replay_id);
}

}  // namespace online
