// The connection check through GIO's network monitor.
#include <gio/gio.h>

#include <chrono>
#include <thread>

#include "online/net_linked.h"

namespace online {
namespace {
// Milliseconds slept between polls of the main context.
constexpr int kCheckTurnMs = 10;

// Filled by On_Reach. It lives on Monitor_Reach's stack and is reached through the callback's data
// pointer.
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

// monitor stays false when GIO has no default monitor. reachable stays false unless the check
// answers yes.
ReachAnswer Monitor_Reach(const std::string& host, int port, const std::function<bool()>& waiting, int most_ms) {
  ReachAnswer answer;
  GNetworkMonitor* monitor = g_network_monitor_get_default();
  if (!monitor) return answer;
  answer.monitor = true;
  answer.network_available = g_network_monitor_get_network_available(monitor);
  GSocketConnectable* address = g_network_address_new(host.c_str(), guint16(port));
  if (!address) return answer;
  Reach_Check check;
  GCancellable* cancel = g_cancellable_new();
  g_network_monitor_can_reach_async(monitor, address, cancel, On_Reach, &check);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(most_ms);
  while (!check.done) {
    // Dispatches every pending event of the default context without blocking; this is where
    // On_Reach runs.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (check.done) break;
    // A null `waiting` is never called, so only the deadline can then end the wait.
    if (std::chrono::steady_clock::now() > deadline || (waiting && !waiting())) {
      g_cancellable_cancel(cancel);
      // The answer comes at once now (cancelled); `check` must outlive it.
      while (!check.done) g_main_context_iteration(nullptr, TRUE);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kCheckTurnMs));
  }
  // Released only after the callback has run, since the loop above waits for it.
  g_object_unref(cancel);
  g_object_unref(address);
  answer.reachable = check.reachable;
  return answer;
}

const NetCalls& Linked_Net_Calls() {
  static const NetCalls calls{Curl_Exchange, Monitor_Reach};
  return calls;
}

}  // namespace online
