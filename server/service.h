// The server's answers: the upload, the table text, the page and the health
// check, on an HttpFront.
#pragma once

#include "server/http_front.h"
#include "server/metrics.h"
#include "server/rate_limiter.h"
#include "server/store.h"
#include "server/table_cache.h"

namespace hofd {

struct ServiceParts {
  Store& store;
  TableCache& tables;
  RateLimiter& uploads;
  Metrics& metrics;
};

// Registers the routes, the error answers and the access log on `front`.
void Install_Service(HttpFront& front, ServiceParts parts);

}  // namespace hofd
