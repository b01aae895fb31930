#include "server/service.h"

#include "online/hof_protocol.h"
#include "server/access_log.h"
#include "server/moderation.h"
#include "server/replay_upload.h"
#include "server/result_routes.h"
#include "server/validation.h"

namespace hofd {
namespace {
constexpr const char* kPlain = "text/plain; charset=utf-8";
constexpr const char* kTableType = "text/plain; charset=windows-1252";

void Answer(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text + "\n", kPlain);
}

// The refusals' reasons as /metrics counts them: one word per kind of
// refusal, never the client's text.
const char* Refusal_Kind(int status) {
  switch (status) {
    case 400: return "malformed";
    case 413: return "too_large";
    case 422: return "invalid";
    case 429: return "rate_limited";
    default: return "other";
  }
}

void Upload(ServiceParts parts, const httplib::Request& req, httplib::Response& res) {
  auto refuse = [&](int status, const std::string& why) {
    parts.metrics.Count_Upload("refused", Refusal_Kind(status));
    Answer(res, status, why);
  };
  std::string client = Request_Client(req, parts.trusted_proxies);
  if (!parts.uploads.Allow(client)) return refuse(429, "too many uploads, try again later");
  Judgement judged = Judge_Upload(req.body);
  if (!judged.result) return refuse(judged.refusal.status, judged.refusal.reason);
  // A banned address is answered as if its upload was stored.
  if (Address_Banned(parts.store.Bans(), client)) {
    parts.metrics.Count_Upload("dropped", "address_banned");
    return Answer(res, 200, std::string(hof::kAccepted));
  }
  // The same game sent again (the client retries when an answer was lost)
  // or with a lower score is answered as accepted and stored once, with the
  // higher score kept.
  bool stored;
  try {
    stored = parts.store.Put(*judged.result);
  } catch (const StoreError&) {
    parts.metrics.Count_Upload("refused", "database");
    throw;
  }
  if (stored) parts.tables.Changed();
  parts.metrics.Count_Upload("accepted", stored ? "stored" : "already_stored");
  Answer(res, 200, std::string(hof::kAccepted));
}
}  // namespace

std::string Request_Client(const httplib::Request& request, const std::vector<Cidr>& trusted_proxies) {
  constexpr const char* kForwardedFor = "X-Forwarded-For";
  std::vector<std::string> forwarded_for;
  for (std::size_t i = 0, n = request.get_header_value_count(kForwardedFor); i < n; ++i)
    forwarded_for.push_back(request.get_header_value(kForwardedFor, i));
  return Client_Address(request.remote_addr, forwarded_for, trusted_proxies);
}

void Install_Service(HttpFront& front, ServiceParts parts) {
  front.Post(std::string(hof::kUploadPath),
             [parts](const httplib::Request& req, httplib::Response& res) { Upload(parts, req, res); });
  Install_Replay_Upload(front, parts);
  front.Get(std::string(hof::kTablePath), [parts](const httplib::Request&, httplib::Response& res) {
    res.set_content(parts.tables.Current()->text, kTableType);
  });
  front.Get("/", [parts](const httplib::Request&, httplib::Response& res) {
    res.set_content(parts.tables.Current()->page, "text/html; charset=utf-8");
  });
  Install_Result_Routes(front, parts);
  front.Get("/metrics", [parts](const httplib::Request&, httplib::Response& res) {
    res.set_content(parts.metrics.Text(), "text/plain; version=0.0.4; charset=utf-8");
  });
  front.Get("/healthz", [parts](const httplib::Request&, httplib::Response& res) {
    if (parts.store.Healthy()) return Answer(res, 200, "ok");
    Answer(res, 503, "the database does not answer");
  });
  // Whatever went wrong inside is for the operator's log, never the answer.
  front.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log_Event(std::string("error: ") + e.what());
    } catch (...) {
      Log_Event("error: unknown");
    }
    Answer(res, 503, "the server cannot answer now");
  });
  front.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 413) return Answer(res, 413, "the request is too long");
    if (res.status == 404) return Answer(res, 404, "not found");
    Answer(res, res.status, "refused");
  });
  // The front caps every request but a replay's at 16 KiB, and each route
  // its own body; this is the longest any route takes.
  front.set_payload_max_length(hof::kMostReplayBody);
  front.set_logger([parts](const httplib::Request& req, const httplib::Response& res) {
    Log_Access(Request_Client(req, parts.trusted_proxies), req, res);
    parts.metrics.Count_Request(res.status);
  });
}

}  // namespace hofd
