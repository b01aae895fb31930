// What the online Hall of Fame needs of the network libraries: one HTTP
// exchange (libcurl) and the system's view of the network (GIO). The game
// opens these libraries only when it first goes online, through a module of
// its own (brivale-net.so), so that starting the game does not load them and
// the forty libraries they bring; tests and tools link them directly. Which
// of the two a program gets is chosen when it is linked:
// brivale_online_direct or brivale_online_module.
#pragma once

#include <functional>
#include <string>

#include "online/hof_transfer.h"

namespace online {

// The system's answer to "can the server be reached?".
struct ReachAnswer {
  bool monitor = false;  // the system has a network monitor to ask
  bool network_available = false;
  bool reachable = false;
};

struct NetCalls {
  // One request to the URL as Exchange describes it; a POST carries
  // `content_type`, a GET none.
  Answer (*exchange)(const std::string& url, bool post, std::string_view content_type, std::string_view body,
                     const WhileWaiting& waiting, const TransferLimits& limits);
  // Asks the system's network monitor, asynchronously: `waiting` is called
  // every few milliseconds meanwhile (false gives up), and the check gives up
  // by itself after `most_ms`.
  ReachAnswer (*reach)(const std::string& host, int port, const std::function<bool()>& waiting, int most_ms);
};

// The calls, or nullptr when they cannot be had (the module is missing or
// does not load); the online Hall of Fame then fails as with no network.
const NetCalls* Net_Calls();

// The calls built on the libraries, linked into the program or the module.
const NetCalls& Linked_Net_Calls();

// The name the module's one entry point is looked up by.
constexpr const char* kNetModuleEntry = "brivale_net_calls";
constexpr const char* kNetModuleFile = "brivale-net.so";

}  // namespace online
