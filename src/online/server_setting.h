// Where the Internet Hall of Fame server is: a URL "http://HOST[:PORT]" (or
// https), from "[Online] Server=" in Brivale.ini, overridden by the
// environment variable BRIVALE_HOF_SERVER. Without either there is no server
// (unless the build was given a default, BRIVALE_DEFAULT_HOF_SERVER), and the
// game sends nothing: a player's game never talks to a port of their own
// machine, or anywhere else, unless someone set it so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace online {

// The packager's default, the build option BRIVALE_DEFAULT_HOF_SERVER
// (empty, the default: none).
std::string_view Default_Server();
constexpr const char* kServerSection = "Online";
constexpr const char* kServerKey = "Server";
constexpr const char* kServerVariable = "BRIVALE_HOF_SERVER";

struct ServerAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // a name, an IPv4 address or an IPv6 address without brackets
  int port = 80;       // 80 (443 for https) when the URL gives none
  // The URL of a path on the server ("/brivale/hof_data.txt").
  std::string Url(std::string_view path) const;
  bool operator==(const ServerAddress&) const = default;
};

// Reads "http://HOST[:PORT]" (a trailing "/" allowed, nothing after it);
// empty when the text is not such a URL or the port is not 1..65535.
std::optional<ServerAddress> Parse_Server(std::string_view text);

// The server setting from its three sources, strongest first: the
// environment variable, the settings store, the build's default. A source
// whose text is not a server URL is passed over; a source that is there but
// empty (`Server=` with nothing after it) says there is no server, so a
// player can turn a packager's default off. Nothing when no source names one.
std::optional<ServerAddress> Choose_Server(const char* environment, const std::optional<std::string>& stored,
                                           std::string_view built_in = Default_Server());

// The server the game talks to, read at start-up; nothing when none is set.
void Read_Server_Setting(const SettingsStore& store);
const std::optional<ServerAddress>& Hof_Server();
void Set_Hof_Server(std::optional<ServerAddress> server);

}  // namespace online
