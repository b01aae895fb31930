/*
 * Holds the single ConnectionControl the game uses, made on first use for the configured server,
 * and answers reachability through the network calls.
 */
#include "online/connection_control.h"

#include "online/net_calls.h"

namespace online {
namespace {
std::unique_ptr<ConnectionControl> Current;
}  // namespace

bool NetworkMonitorConnection::Check_Internet_Connection() {
  const NetCalls* net = Net_Calls();
  // Without network calls or a host, the server counts as unreachable and nothing is asked.
  if (!net || host_.empty()) return false;
  const ReachAnswer answer = net->reach(host_, port_, waiting_, kMostCheckMs);
  // The offline state changes only when the answer came from a monitor; otherwise the last state
  // stays.
  if (answer.monitor) offline_ = !answer.network_available;
  return answer.reachable;
}

bool May_Send(ConnectionControl& connection, bool always_connected) {
  if (always_connected) {
    // Whatever SetGlobalOnline returns, the request may be sent.
    if (connection.IsOffline()) connection.SetGlobalOnline();
    return true;
  }
  return connection.Check_Internet_Connection();
}

ConnectionControl& Connection() {
  // Without a server nothing is reachable (and nothing is ever sent).
  if (!Current) Current = std::make_unique<NetworkMonitorConnection>(Hof_Server().value_or(ServerAddress{}));
  return *Current;
}

// Setting a new instance destroys the one it replaces.
void Set_Connection(std::unique_ptr<ConnectionControl> connection) { Current = std::move(connection); }

}  // namespace online
