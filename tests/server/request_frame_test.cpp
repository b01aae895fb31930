// How the front cuts requests out of a connection's bytes, before any of it
// is handled.
#include <gtest/gtest.h>

#include "server/request_frame.h"

namespace hofd {
namespace {
// 16 KiB; the body case below asks for 16385, one byte over it.
constexpr std::size_t kBudget = 16 * 1024;
using Kind = Framing::Kind;

struct FrameCase {
  const char* what;
  std::string bytes;
  Kind kind;
  int status_or_length;  // Refused: the status; else the request's length, 0 while its head is not all there
};

TEST(RequestFrame, WholeRequestsPartialOnesAndRefusals) {
  // smuggled is put behind other requests to show that only the first one is measured.
  const std::string get = "GET /brivale/hof_data.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string post = "POST /brivale/reghof.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nabcde";
  const std::string smuggled = "GET /smuggled HTTP/1.1\r\nHost: x\r\n\r\n";
  // Lengths count the blank line ending the head: "GET / HTTP/1.0" is 14 bytes plus two CRLFs, 18;
  // the small-letter case is 17 for the request line, 21 for the header with its extra spaces, 2
  // for the blank line and 2 body bytes, 42. A head without its body already reports the whole
  // request's length, while half a head reports 0.
  std::vector<FrameCase> cases = {
      {"a GET", get, Kind::Complete, int(get.size())},
      {"a GET with the next request behind it", get + smuggled, Kind::Complete, int(get.size())},
      {"a POST with its body", post, Kind::Complete, int(post.size())},
      {"a POST with the next request behind it", post + get, Kind::Complete, int(post.size())},
      {"HTTP/1.0 without headers", "GET / HTTP/1.0\r\n\r\n", Kind::Complete, 18},
      {"content-length in small letters", "POST / HTTP/1.1\r\ncontent-length:  2 \r\n\r\nab", Kind::Complete, 42},
      {"half a head", "GET / HTTP/1.1\r\nHost:", Kind::Incomplete, 0},
      {"a head without its body", post.substr(0, post.size() - 2), Kind::Incomplete, int(post.size())},
      {"Transfer-Encoding and Content-Length",
       "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n0\r\n\r\n" + smuggled, Kind::Refused, 400},
      {"Content-Length then Transfer-Encoding",
       "POST / HTTP/1.1\r\nContent-Length: 4\r\ntransfer-encoding: chunked\r\n\r\n0\r\n\r\n", Kind::Refused, 400},
      {"Transfer-Encoding alone", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", Kind::Refused, 411},
      {"Content-Length -1", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", Kind::Refused, 400},
      {"Content-Length not a number", "POST / HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", Kind::Refused, 400},
      {"Content-Length empty", "POST / HTTP/1.1\r\nContent-Length:\r\n\r\n", Kind::Refused, 400},
      {"Content-Length of 20 digits", "POST / HTTP/1.1\r\nContent-Length: 18446744073709551617\r\n\r\n", Kind::Refused, 400},
      {"Content-Length twice", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nab", Kind::Refused, 400},
      {"a body over the budget", "POST / HTTP/1.1\r\nContent-Length: 16385\r\n\r\n", Kind::Refused, 413},
      {"a folded header line", "GET / HTTP/1.1\r\nHost: x\r\n y\r\n\r\n", Kind::Refused, 400},
      {"a space before the colon", "POST / HTTP/1.1\r\nContent-Length : 5\r\n\r\nabcde", Kind::Refused, 400},
      {"a head over the budget", "GET / HTTP/1.1\r\nX: " + std::string(kBudget, 'a'), Kind::Refused, 431},
  };
  for (FrameCase& c : cases) {
    Framing f = Frame_Request(c.bytes, kBudget);
    EXPECT_EQ(f.kind, c.kind) << c.what;
    if (c.kind == Kind::Refused) {
      EXPECT_EQ(f.status, c.status_or_length) << c.what;
      // Every refusal must also carry a reason text, whatever its status.
      EXPECT_FALSE(f.reason.empty()) << c.what;
    } else {
      EXPECT_EQ(f.length, std::size_t(c.status_or_length)) << c.what;
    }
  }
}

// The replay's upload alone may carry a body beyond the budget, up to its
// own limit; the head still fits the budget, and the method and the path
// must be that route's exactly.
TEST(RequestFrame, ALongBodyOnlyOnItsOwnRoute) {
  // A LongBody names a method, a path and that route's own body limit, here 1 << 20 = 1048576
  // bytes.
  const std::vector<LongBody> long_bodies = {{"POST", "/brivale/replay", 1 << 20}};
  auto head = [](const std::string& line, std::size_t body) {
    return line + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n";
  };
  // The query after the path still matches the route, as does the case without one below.
  const std::string replay = head("POST /brivale/replay?gid=1&player=2", 1 << 20);
  // A request the route does not match falls back to the 16 KiB budget, so 20000 bytes get 413;
  // one byte over 1 MiB on the route itself gets 413 as well.
  std::vector<FrameCase> cases = {
      {"1 MiB on the replay path: its length, waiting for its body", replay, Kind::Incomplete,
       int(replay.size() + (1 << 20))},
      {"the whole of it", replay + std::string(1 << 20, 'r'), Kind::Complete, int(replay.size() + (1 << 20))},
      {"without a query", head("POST /brivale/replay", 100000), Kind::Incomplete,
       int(head("POST /brivale/replay", 100000).size() + 100000)},
      {"one byte over its limit", head("POST /brivale/replay?gid=1&player=2", (1 << 20) + 1), Kind::Refused, 413},
      {"another method", head("PUT /brivale/replay?gid=1&player=2", 20000), Kind::Refused, 413},
      {"a longer path", head("POST /brivale/replayx", 20000), Kind::Refused, 413},
      {"a path below it", head("POST /brivale/replay/1", 20000), Kind::Refused, 413},
      {"the upload", head("POST /brivale/reghof.asp", 20000), Kind::Refused, 413},
      {"its head over the budget", "POST /brivale/replay HTTP/1.1\r\nX: " + std::string(kBudget, 'a'),
       Kind::Refused, 431},
  };
  for (FrameCase& c : cases) {
    Framing f = Frame_Request(c.bytes, kBudget, long_bodies);
    EXPECT_EQ(f.kind, c.kind) << c.what;
    if (c.kind == Kind::Refused) EXPECT_EQ(f.status, c.status_or_length) << c.what;
    else EXPECT_EQ(f.length, std::size_t(c.status_or_length)) << c.what;
  }
}

TEST(RequestFrame, RangeLinesAreTakenOutAndTheRestKept) {
  std::string ranges = "bytes=0-";
  for (int i = 0; i < 2599; ++i) ranges += ",0-";
  // The first Range value is 8 + 2599 * 3 = 7805 bytes, under the budget; it and the small-letter
  // range line are both cut out of bytes in place.
  std::string bytes = "GET / HTTP/1.1\r\nHost: x\r\nRange: " + ranges + "\r\nrange: bytes=1-2\r\nAccept: */*\r\n\r\nGET /next";
  Framing f = Frame_Request(bytes, kBudget);
  ASSERT_EQ(f.kind, Kind::Complete);
  // The lines around the cut ones, and the bytes of the next request, stay in their order.
  EXPECT_EQ(bytes, "GET / HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\nGET /next");
  // The 9 bytes left over are "GET /next", which the first request's length does not cover.
  EXPECT_EQ(f.length, bytes.size() - 9);
  EXPECT_EQ(f.method, "GET");
  EXPECT_EQ(f.path, "/");
}

}  // namespace
}  // namespace hofd
