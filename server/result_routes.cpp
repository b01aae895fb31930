#include "server/result_routes.h"

#include <charconv>

#include "online/hof_protocol.h"

namespace hofd {
namespace {
void Not_Found(httplib::Response& res) {
  res.status = 404;
  res.set_content("not found\n", "text/plain; charset=utf-8");
}

void Download_Replay(ServiceParts parts, const httplib::Request& req, httplib::Response& res) {
  auto id = Row_Id_From_Path(req.matches.size() > 1 ? std::string_view(req.matches[1].str()) : std::string_view());
  if (!id) return Not_Found(res);
  // The row is read before and after its replay: a score only rises, and a
  // replay is only replaced with a higher score, so the same verified score
  // both times means the bytes read are the verified replay.
  auto verified = [&]() -> std::optional<std::int64_t> {
    auto row = parts.store.Get(*id);
    if (!row || row->state != ReplayState::Verified) return std::nullopt;
    return row->score;
  };
  auto before = verified();
  if (!before) return Not_Found(res);
  auto replay = parts.store.Replay(*id);
  if (!replay || verified() != before) return Not_Found(res);
  res.set_header("Content-Disposition",
                 "attachment; filename=\"brivale-" + std::to_string(*id) + ".brivale-replay\"");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_content(std::string(replay->begin(), replay->end()), std::string(hof::kReplayContentType));
}
}  // namespace

std::optional<std::int64_t> Row_Id_From_Path(std::string_view text) {
  if (text.empty() || text.size() > 19 || text[0] == '0') return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

void Install_Result_Routes(HttpFront& front, ServiceParts parts) {
  front.Get(std::string(hof::kResultsJsonPath), [parts](const httplib::Request&, httplib::Response& res) {
    res.set_content(parts.tables.Current()->json, "application/json; charset=utf-8");
  });
  // Anything after the slash is taken and judged by Row_Id_From_Path.
  front.Get(std::string(hof::kReplayPath) + "/([^/]*)", [parts](const httplib::Request& req, httplib::Response& res) {
    Download_Replay(parts, req, res);
  });
}

}  // namespace hofd
