// The server's answers: the upload, a result's replay, the table text, the
// page and the health check, on an HttpFront.
#pragma once

#include <cstdint>
#include <vector>

#include "server/client_address.h"
#include "server/http_front.h"
#include "server/metrics.h"
#include "server/rate_limiter.h"
#include "server/store.h"
#include "server/table_cache.h"
#include "server/verify_queue.h"

namespace hofd {

struct ServiceParts {
  Store& store;
  TableCache& tables;
  RateLimiter& uploads;
  // Peers whose X-Forwarded-For names the client: the address limited,
  // logged and matched against the address bans.
  const std::vector<Cidr>& trusted_proxies;
  Metrics& metrics;
  // The replays' re-runs, and the digest of the level data they are re-run with.
  VerifyQueue& verification;
  std::uint64_t data_digest = 0;
};

// The client's address of a request (see Client_Address).
std::string Request_Client(const httplib::Request& request, const std::vector<Cidr>& trusted_proxies);

// Registers the routes, the error answers and the access log on `front`.
void Install_Service(HttpFront& front, ServiceParts parts);

}  // namespace hofd
