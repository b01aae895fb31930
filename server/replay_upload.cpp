/*
 * Handles a replay's upload with its checks in order: the rate limit and the ban list first, then
 * the query and the body size, then the stored row, then decoding and Refuse_Replay, and only then
 * a queue slot and the store write. A refusal after decoding may mark the result rejected. A
 * replay that passes is attached to its row, the row's id goes into the reserved slot, and the
 * tables are told they changed.
 */
#include "server/replay_upload.h"

#include <charconv>

#include "online/hof_protocol.h"
#include "replay/replay_file.h"
#include "server/moderation.h"
#include "server/replay_refusal.h"

namespace hofd {
namespace {
constexpr const char* kPlain = "text/plain; charset=utf-8";

void Answer(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text + "\n", kPlain);
}

std::optional<std::int64_t> Field(std::string_view field, std::string_view name) {
  // The name must be followed directly by "=", so "gidx=1" and a bare "gid" fail; from_chars must
  // consume the whole value, so "12a", "" and "+1" fail while "-5" parses.
  if (!field.starts_with(name) || field.size() <= name.size() || field[name.size()] != '=') return std::nullopt;
  const std::string_view value = field.substr(name.size() + 1);
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

void Receive(ServiceParts parts, const httplib::Request& req, httplib::Response& res) {
  const std::string client = Request_Client(req, parts.trusted_proxies);
  if (!parts.uploads.Allow(client)) return Answer(res, 429, "too many uploads, try again later");
  // The answer a banned address gets is the same as for a kept replay, though nothing is stored.
  if (Address_Banned(parts.store.Bans(), client)) return Answer(res, 202, "the replay is kept for its re-run");
  const std::size_t question = req.target.find('?');
  const auto ids = Parse_Replay_Query(question == std::string::npos ? std::string_view()
                                                                    : std::string_view(req.target).substr(question + 1));
  if (!ids) return Answer(res, 400, "the query must be gid=GAME&player=PLAYER");
  if (req.body.size() > hof::kMostReplayBody) return Answer(res, 413, "the replay is longer than 1 MiB");
  const auto [game, player] = *ids;
  const std::optional<StoredResult> row = parts.store.Find(player, game);
  if (!row) return Answer(res, 404, "there is no result of that game and player");
  // Any state other than None means a replay was already attached or judged, so a second upload is
  // refused before any decoding.
  if (row->state != ReplayState::None) return Answer(res, 409, "a replay was already sent for this result");

  // The 422 answer is sent whatever Reject_Unkept returns; the row's score goes to it together
  // with the id.
  auto refuse = [&](const std::string& reason, bool rejects_result) {
    if (rejects_result) parts.store.Reject_Unkept(row->id, row->score, reason);
    Answer(res, 422, reason);
  };
  std::string error;
  const std::vector<std::uint8_t> bytes(req.body.begin(), req.body.end());
  const std::optional<ReplayFile> replay = Decode_Replay(bytes, error);
  if (!replay) return refuse(Unreadable_Reason(error), true);
  const ExpectedResult expected{row->game, row->score, row->level, row->mode, row->difficulty};
  if (std::optional<ReplayRefusal> refusal = Refuse_Replay(*replay, expected, parts.data_digest))
    return refuse(refusal->reason, refusal->rejects_result);

  // The slot is reserved before the store is written, so a full queue answers 503 with the row
  // still in state None.
  VerifyQueue::Slot slot = parts.verification.Reserve();
  if (!slot.Held()) return Answer(res, 503, "the verification queue is full, try again later");
  // A false return is answered as a replay sent by another upload between Find and here, with the
  // same 409.
  if (!parts.store.Attach_Replay(row->id, row->score, bytes))
    return Answer(res, 409, "a replay was already sent for this result");
  slot.Fill(row->id);
  parts.tables.Changed();  // pending now: a table that holds entries back may show it differently
  Answer(res, 202, "the replay is kept for its re-run");
}
}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> Parse_Replay_Query(std::string_view query) {
  // Split at the first "&" only: "gid=1&player=2&x=3" fails, as the player value "2&x=3" does not
  // parse whole.
  const std::size_t amp = query.find('&');
  if (amp == std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> game = Field(query.substr(0, amp), "gid");
  const std::optional<std::int64_t> player = Field(query.substr(amp + 1), "player");
  if (!game || !player) return std::nullopt;
  return std::pair{*game, *player};
}

void Install_Replay_Upload(HttpFront& front, ServiceParts parts) {
  // The handler captures parts by value and passes it to Receive for each request.
  front.Post(std::string(hof::kReplayPath),
             [parts](const httplib::Request& req, httplib::Response& res) { Receive(parts, req, res); });
}

}  // namespace hofd
