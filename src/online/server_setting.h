// Where the Internet Hall of Fame server is: a URL "http://HOST[:PORT]" (or
// https), from "[Online] Server=" in Brivale.ini, overridden by the
// environment variable BRIVALE_HOF_SERVER. The default is a brivale-hofd
// started with its own defaults on this machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace online {

constexpr std::string_view kDefaultServer = "http://127.0.0.1:8080";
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
// environment variable, the settings store, the default. A source whose text
// is not a server URL is passed over.
ServerAddress Choose_Server(const char* environment, const std::optional<std::string>& stored);

// The server the game talks to, read at start-up.
void Read_Server_Setting(const SettingsStore& store);
const ServerAddress& Hof_Server();
void Set_Hof_Server(const ServerAddress& server);

}  // namespace online
