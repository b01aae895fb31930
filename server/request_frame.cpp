/*
 * Decides, from the bytes read so far, whether the buffer starts with a whole request, needs more
 * bytes, or must be refused. Frame_Request first waits for the blank line that ends the head. It
 * then walks the header lines once, erasing Range lines in place and noting Content-Length and
 * Transfer-Encoding. Last, it matches the request line against the long-body routes to choose
 * which limit the body is held to. Method and path are filled in even for an incomplete or refused
 * head.
 */
#include "server/request_frame.h"

#include <algorithm>
#include <string_view>

namespace hofd {
namespace {
bool Same_Name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Compares through std::tolower on unsigned char, so "content-length" matches
           // "Content-Length".
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

Framing Refuse(Framing f, int status, std::string reason) {
  f.kind = Framing::Kind::Refused;
  f.status = status;
  f.reason = std::move(reason);
  return f;
}

// The method and the path of the request line, for the log only.
void Read_Request_Line(std::string_view line, Framing& f) {
  constexpr std::size_t kMost = 200;
  std::size_t space = line.find(' ');
  // Each field is cut to 200 bytes; with no space, find gives npos, min gives 200, and there is no
  // path.
  f.method = std::string(line.substr(0, std::min(space, kMost)));
  if (space == std::string_view::npos) return;
  std::string_view rest = line.substr(space + 1);
  f.path = std::string(rest.substr(0, std::min(rest.find(' '), kMost)));
}
}  // namespace

Framing Frame_Request(std::string& bytes, std::size_t budget, std::span<const LongBody> long_bodies) {
  Framing f;
  std::size_t end = bytes.find("\r\n\r\n");
  // A head that ends beyond the budget is treated as not yet ended, so it is never parsed, only
  // refused once the buffer reaches the budget.
  if (end == std::string::npos || end + 4 > budget) {
    std::size_t line_end = bytes.find("\r\n");
    if (line_end != std::string::npos) Read_Request_Line(std::string_view(bytes).substr(0, line_end), f);
    // Below the budget the framing stays Incomplete with length 0, and the caller reads more.
    if (bytes.size() >= budget) return Refuse(f, 431, "the request head is too long");
    return f;
  }
  std::size_t line_end = bytes.find("\r\n");
  Read_Request_Line(std::string_view(bytes).substr(0, line_end), f);

  bool has_length = false, has_encoding = false;
  std::size_t body = 0;
  // Header lines, from after the request line to the empty line; Range lines
  // are erased as they are met, so `end` moves with them.
  for (std::size_t at = line_end + 2; at < end + 2;) {
    std::size_t next = bytes.find("\r\n", at);
    std::string_view line = std::string_view(bytes).substr(at, next - at);
    // A line here is never empty: the loop ends at the header line before the blank line, which is
    // the first "\r\n\r\n".
    if (line.front() == ' ' || line.front() == '\t') return Refuse(f, 400, "folded header lines are not accepted");
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return Refuse(f, 400, "a header line without a name");
    std::string_view name = line.substr(0, colon), value = Trimmed(line.substr(colon + 1));
    if (name.find_first_of(" \t") != std::string_view::npos) return Refuse(f, 400, "a space in a header name");
    if (Same_Name(name, "Range")) {
      bytes.erase(at, next + 2 - at);
      // Erasing "Range: bytes=0-1\r\n" (18 bytes) moves the head's end 18 bytes back, and `at`
      // already points at the next line.
      end -= next + 2 - at;
      continue;
    }
    if (Same_Name(name, "Transfer-Encoding")) has_encoding = true;
    if (Same_Name(name, "Content-Length")) {
      if (has_length) return Refuse(f, 400, "Content-Length given twice");
      has_length = true;
      // At most nine digits keeps the value below one billion, so std::stoul cannot overflow or
      // throw; "+5", "0x10" and an empty value are refused.
      if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string_view::npos)
        return Refuse(f, 400, "Content-Length is not a number");
      body = std::stoul(std::string(value));
    }
    at = next + 2;
  }
  if (has_encoding && has_length) return Refuse(f, 400, "both Transfer-Encoding and Content-Length");
  if (has_encoding) return Refuse(f, 411, "a body needs a Content-Length");
  // A head whose blank line starts at offset 96, with Content-Length 20, gives 96 + 4 + 20 = 120
  // bytes.
  std::size_t length = end + 4 + body;
  const std::string_view target = std::string_view(bytes).substr(0, line_end);
  const LongBody* long_body = nullptr;
  for (const LongBody& route : long_bodies) {
    const std::string request_start = route.method + " " + route.path;
    // The route must be followed by a space or "?", so path "/x" matches "POST /x?q=1 HTTP/1.1"
    // but not "POST /xy HTTP/1.1".
    if (target.starts_with(request_start) && target.size() > request_start.size() &&
        (target[request_start.size()] == ' ' || target[request_start.size()] == '?'))
      long_body = &route;
  }
  // On a long-body route only the body is held to that route's limit, since the head already fit
  // the budget above; elsewhere head and body together must fit.
  if (long_body ? body > long_body->most_body : length > budget) return Refuse(f, 413, "the request is too long");
  f.length = length;
  // Incomplete still carries the length, so the caller knows how many bytes the request will have.
  if (bytes.size() < length) return f;
  f.kind = Framing::Kind::Complete;
  return f;
}

}  // namespace hofd
