// Where a request ends in the bytes a connection has sent, decided before any
// of it is handled: the front reads whole requests itself and hands a worker
// only a complete one. The framing is strict on purpose, as the answers go
// back to strangers and sometimes through proxies:
// - a body is framed by Content-Length alone. Transfer-Encoding with
//   Content-Length is refused 400 (the two could be read differently by a
//   proxy and by us: request smuggling); Transfer-Encoding alone is refused
//   411, as no client of ours sends chunked bodies;
// - a Content-Length that is not a plain decimal number, or given twice, is
//   refused 400 at once; a request longer than its budget 413;
// - header lines folded onto the next line, or with space before the colon,
//   are refused 400;
// - a request's head and body together fit its budget, except on the routes
//   given as long bodies (a replay's upload): there the head fits the budget
//   and the body that route's own limit, both decided from the head before
//   any of the body is read;
// - Range headers are taken out: every answer here is small and whole, so a
//   range request gets the full body with 200.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace hofd {

struct Framing {
  enum class Kind { Incomplete, Complete, Refused } kind = Kind::Incomplete;
  // Complete: the request's bytes at the start of the buffer; Incomplete
  // with the whole head there: the bytes the request will have; else 0.
  std::size_t length = 0;
  int status = 0;          // Refused: the answer's status and its one-line reason
  std::string reason;
  std::string method, path;  // from the request line, when there was one (for the log)
};

// A route whose body may be longer than the budget: `method` and `path` (the
// target without its query) exactly.
struct LongBody {
  std::string method, path;
  std::size_t most_body = 0;
};

// Looks at the start of `bytes` (a request, maybe followed by the next one);
// takes the Range lines out of the head it finds. `budget`: the most bytes a
// request (head and body) may have, but for the `long_bodies` routes.
Framing Frame_Request(std::string& bytes, std::size_t budget, std::span<const LongBody> long_bodies = {});

}  // namespace hofd
