#include "online/connection_control.h"

#include <gio/gio.h>

namespace online {
namespace {
std::unique_ptr<ConnectionControl> Current;
}  // namespace

bool NetworkMonitorConnection::Check_Internet_Connection() {
  GNetworkMonitor* monitor = g_network_monitor_get_default();
  if (!monitor) return false;
  offline_ = !g_network_monitor_get_network_available(monitor);
  GSocketConnectable* address = g_network_address_new(host_.c_str(), guint16(port_));
  if (!address) return false;
  GError* error = nullptr;
  const bool reachable = g_network_monitor_can_reach(monitor, address, nullptr, &error);
  if (error) g_error_free(error);  // never shown: the exchange simply counts as failed
  g_object_unref(address);
  return reachable;
}

bool May_Send(ConnectionControl& connection, bool always_connected) {
  if (always_connected) {
    if (connection.IsOffline()) connection.SetGlobalOnline();
    return true;
  }
  return connection.Check_Internet_Connection();
}

ConnectionControl& Connection() {
  if (!Current) Current = std::make_unique<NetworkMonitorConnection>(Hof_Server());
  return *Current;
}

void Set_Connection(std::unique_ptr<ConnectionControl> connection) { Current = std::move(connection); }

}  // namespace online
