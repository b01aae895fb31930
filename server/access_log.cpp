/*
 * Formats the server's log lines and writes each one to stderr, starting with a UTC timestamp.
 * Access_Log_Line builds the request line. Log_Access measures its time from Request_Start, which
 * the front's worker sets before it answers. Log_Refusal passes its values through a throwaway
 * request and response so that refusals share the same formatter.
 */
#include "server/access_log.h"

#include <chrono>
#include <cstdio>

#include "server/http_front.h"
#include "server/store_rows.h"

namespace hofd {
namespace {
// Log lines carry the time as ISO 8601 in UTC.
std::string Now_Text() { return Utc_Now_Text("%Y-%m-%dT%H:%M:%SZ"); }

// A client's bytes never reach the log as they are: quotes, backslashes and
// anything outside printable ASCII are written as \xHH.
std::string Quoted(const std::string& text) {
  // At most 200 input bytes are shown. Each byte may become four characters, so a field stays
  // under 800 plus its quotes.
  constexpr std::size_t kMost = 200;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kMost; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A tab, for example, is written as \x09, and a literal quote becomes an escape, so a field
    // can never close early.
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// The newline is appended first so the whole line goes out in a single fwrite.
void Write_Line(const std::string& line) {
  std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}
}  // namespace

std::string Access_Log_Line(const std::string& client, const httplib::Request& request,
                            const httplib::Response& response, long milliseconds) {
  // An empty client address is logged as "-", which keeps the field count fixed for readers that
  // split on spaces.
  return Now_Text() + " " + (client.empty() ? "-" : client) + " " +
         Quoted(request.method) + " " + Quoted(request.path) + " " + std::to_string(response.status) + " " +
         std::to_string(response.body.size()) + " " + std::to_string(milliseconds) + "ms";
}

void Log_Access(const std::string& client, const httplib::Request& request, const httplib::Response& response) {
  auto elapsed = std::chrono::steady_clock::now() - Request_Start();
  Write_Line(Access_Log_Line(client, request, response,
                             long(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count())));
}

void Log_Refusal(const std::string& address, const std::string& method, const std::string& path, int status,
                 std::size_t bytes, long milliseconds) {
  httplib::Request request;
  request.method = method;
  request.path = path;
  httplib::Response response;
  response.status = status;
  // Only the body's length matters to the formatter, so the body is sized to `bytes` and left
  // unfilled.
  response.body.resize(bytes);
  Write_Line(Access_Log_Line(address, request, response, milliseconds));
}

void Log_Event(const std::string& text) { Write_Line(Now_Text() + " " + text); }

}  // namespace hofd
