#include "online/connection_control.h"

#include <gio/gio.h>

#include <chrono>
#include <thread>

namespace online {
namespace {
std::unique_ptr<ConnectionControl> Current;
constexpr int kCheckTurnMs = 10;

struct Reach_Check {
  bool done = false;
  bool reachable = false;
};

void On_Reach(GObject* source, GAsyncResult* result, gpointer data) {
  auto* check = static_cast<Reach_Check*>(data);
  GError* error = nullptr;  // never shown: the exchange simply counts as failed
  check->reachable = g_network_monitor_can_reach_finish(G_NETWORK_MONITOR(source), result, &error);
  if (error) g_error_free(error);
  check->done = true;
}
}  // namespace

bool NetworkMonitorConnection::Check_Internet_Connection() {
  GNetworkMonitor* monitor = g_network_monitor_get_default();
  if (!monitor) return false;
  offline_ = !g_network_monitor_get_network_available(monitor);
  GSocketConnectable* address = g_network_address_new(host_.c_str(), guint16(port_));
  if (!address) return false;
  Reach_Check check;
  GCancellable* cancel = g_cancellable_new();
  g_network_monitor_can_reach_async(monitor, address, cancel, On_Reach, &check);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMostCheckMs);
  while (!check.done) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (check.done) break;
    if (std::chrono::steady_clock::now() > deadline || (waiting_ && !waiting_())) {
      g_cancellable_cancel(cancel);
      // The answer comes at once now (cancelled); `check` must outlive it.
      while (!check.done) g_main_context_iteration(nullptr, TRUE);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kCheckTurnMs));
  }
  g_object_unref(cancel);
  g_object_unref(address);
  return check.reachable;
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
