/*
 * Turns server URL text into a ServerAddress and keeps the one the game uses. Parse_Server trims
 * the text, takes the scheme and its default port, then splits host and port, with a bracketed
 * form for IPv6. Choose_Server tries the environment text, then the stored text, then the build
 * default, and Read_Server_Setting stores its choice in CurrentServer, which Hof_Server reads and
 * Set_Hof_Server replaces.
 */
#include "online/server_setting.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace online {
namespace {
// Starts from the build default alone, so a run that never calls Read_Server_Setting still has
// that server, or none.
std::optional<ServerAddress> CurrentServer = Parse_Server(Default_Server());

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

std::optional<int> Port_Number(std::string_view digits) {
  // Five digits at most keeps the sum within int; leading zeros count, so "00080" gives 80, while
  // "0" and "65536" fail the range check below.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

bool Host_Character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}
}  // namespace

std::string_view Default_Server() {
#ifdef BRIVALE_DEFAULT_HOF_SERVER
  return BRIVALE_DEFAULT_HOF_SERVER;
#else
  return {};
#endif
}

std::string ServerAddress::Url(std::string_view path) const {
  const bool ipv6 = host.find(':') != std::string::npos;
  std::string url = scheme + "://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
  url += path;
  return url;
}

std::optional<ServerAddress> Parse_Server(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  ServerAddress server;
  for (std::string_view scheme : {"http", "https"}) {
    std::string prefix = std::string(scheme) + "://";
    if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix) {
      server.scheme = scheme;
      server.port = scheme == "https" ? 443 : 80;
      text.remove_prefix(prefix.size());
    }
  }
  if (server.scheme.empty()) return std::nullopt;
  // Only one trailing slash is dropped; a second one stays and fails the host or port checks.
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string_view host = text, port;
  if (text.front() == '[') {  // [IPv6]:port
    std::size_t close = text.find(']');
    // close == 1 is the empty "[]".
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    host = text.substr(1, close - 1);
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
    for (char c : host)
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return std::nullopt;
  } else {
    std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
      if (port.empty()) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    for (char c : host)
      if (!Host_Character(c)) return std::nullopt;
  }
  if (!port.empty()) {
    auto number = Port_Number(port);
    if (!number) return std::nullopt;
    server.port = *number;
  }
  server.host = std::string(host);
  return server;
}

std::optional<ServerAddress> Choose_Server(const char* environment, const std::optional<std::string>& stored,
                                           std::string_view built_in) {
  for (const char* source : {environment, stored ? stored->c_str() : nullptr}) {
    if (!source) continue;
    // A blank source ends the search with no server, so the built-in default is not tried; an
    // unreadable source falls through to the next one.
    if (Blank(source)) return std::nullopt;
    if (auto server = Parse_Server(source)) return server;
  }
  return Parse_Server(built_in);
}

void Read_Server_Setting(const SettingsStore& store) {
  CurrentServer = Choose_Server(std::getenv(kServerVariable), store.Get(kServerSection, kServerKey));
}

const std::optional<ServerAddress>& Hof_Server() { return CurrentServer; }
void Set_Hof_Server(std::optional<ServerAddress> server) { CurrentServer = std::move(server); }

}  // namespace online
