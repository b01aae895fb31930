// The connection state asked before the Hall of Fame is sent or fetched: is
// there a live connection to the server, and was the system last seen
// offline. The game only reads the system's state; it never changes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/server_setting.h"

namespace online {

class ConnectionControl {
 public:
  virtual ~ConnectionControl() = default;
  // Asks the system now; false on any failure.
  virtual bool Check_Internet_Connection() = 0;
  // Offline as the last check saw it; false before any check.
  virtual bool IsOffline() const = 0;
  // Would switch the system to online mode; a game does not do that, so it
  // changes nothing and returns false.
  virtual bool SetGlobalOnline() { return false; }
  // Called every few milliseconds while a check waits for the system (a name
  // lookup may take long); false gives the check up (no connection).
  void Set_While_Waiting(std::function<bool()> waiting) { waiting_ = std::move(waiting); }

 protected:
  std::function<bool()> waiting_;
};

// The system's network monitor (GIO's GNetworkMonitor): connected when the
// server's address can be reached, which holds for a server on this machine
// without any route to the Internet; offline when no network is available.
// The reachability check runs asynchronously, so the window keeps turning
// through the waiting callback; it gives up after kMostCheckMs.
class NetworkMonitorConnection : public ConnectionControl {
 public:
  static constexpr int kMostCheckMs = 5000;
  explicit NetworkMonitorConnection(const ServerAddress& server) : host_(server.host), port_(server.port) {}
  bool Check_Internet_Connection() override;
  bool IsOffline() const override { return offline_; }

 private:
  std::string host_;
  int port_;
  bool offline_ = false;
};

// Whether a request may be sent. With `always_connected` the last state is
// read and, when offline, the system is asked to go online; the request is
// sent in any case. Without it the request is sent only when the system
// reports a live connection.
bool May_Send(ConnectionControl& connection, bool always_connected);

// The one instance the game uses: the network monitor for the current server
// unless one was set (tests set a fake).
ConnectionControl& Connection();
void Set_Connection(std::unique_ptr<ConnectionControl> connection);

}  // namespace online
