// cpp-httplib's request handling behind our own listening socket, so that no
// client can hold the server.
//
// Design: one thread polls the listening socket and every open connection
// and reads the requests itself, without blocking; a worker from a fixed pool
// gets a connection only once a whole request (head and body) has arrived,
// answers it from memory with cpp-httplib and hands the connection back.
// So a slow or idle client holds a file descriptor and a few bytes, never a
// worker, and the time a request may take counts from the accept (or, on a
// kept-alive connection, from the previous answer), queued or not.
// Connections are capped per peer address and in all; a refusal (busy, too
// many connections, malformed, too slow) is one short answer that closes the
// connection after the client's bytes are drained for a moment, so it reads
// the answer instead of a reset, and every refusal is logged with the address.
// Any answer of 400 or more closes the connection: nothing after a malformed
// request is read as a request. How a request is framed: request_frame.h.
//
// Why not GNU libmicrohttpd (an event-driven library in Debian with a
// per-address limit): its connection time-out is a time without activity,
// so a client sending a byte now and then is never cut off, where we need a
// deadline for the whole request; it would also replace cpp-httplib's
// Request/Response that the routes, the log and the limiter are written on.
// The parts it would have given us are the ones below, in about 400 lines.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/request_frame.h"

namespace hofd {

struct ConnectionLimits {
  int workers = 8;
  std::size_t queued = 64;             // whole requests waiting for a worker
  std::size_t per_address = 16;        // open connections from one peer address
  std::size_t connections = 1000;      // open connections in all (fewer if the file limit is lower)
  std::chrono::milliseconds write_timeout{5000};
  std::chrono::milliseconds request_deadline{10000};  // the whole request, head and body
  std::size_t request_bytes = 16 * 1024;              // head and body together
  // Routes whose body may be longer (a replay's upload): their head still
  // fits request_bytes, their body their own limit.
  std::vector<LongBody> long_bodies;
  int requests_per_connection = 20;
  std::chrono::milliseconds keep_alive_timeout{5000};  // waiting for the next request's first byte
  std::chrono::milliseconds drain_time{1000};          // reading a refused client's bytes before closing
  std::chrono::milliseconds stop_grace{3000};          // for the requests in progress at a stop
};

class HttpFront : public httplib::Server {
 public:
  explicit HttpFront(ConnectionLimits limits);
  ~HttpFront() override;

  // Binds and listens; false when the address is unusable. Port 0 takes a
  // free port; Port() tells which.
  bool Open(const std::string& host, int port);
  int Port() const { return port_; }
  // Serves until Close(). Then it stops accepting, closes the connections
  // that wait, and gives the requests in progress the stop grace to finish.
  // False when some did not: their workers are left running, so the caller
  // must end the process without waiting for them.
  bool Serve();
  // Safe from any thread.
  void Close();
  // Peers the per-address cap does not apply to (a reverse proxy in front,
  // whose connections carry everybody's requests). Before Serve().
  void Set_Uncapped(std::function<bool(const std::string& address)> uncapped) { uncapped_ = std::move(uncapped); }
  // Told the status of every answer the front gives by itself (a refusal:
  // busy, too many connections, malformed, too slow), beside its log line;
  // from the front's own thread. Before Serve().
  void Set_Refused(std::function<void(int status)> refused) { refused_ = std::move(refused); }

  struct Connection;

 private:
  class Loop;
  void Work();
  void Answer(Connection& c);
  void Hand_Back(Connection* c);

  ConnectionLimits limits_;
  std::function<bool(const std::string&)> uncapped_;
  std::function<void(int)> refused_;
  int listen_fd_ = -1;
  int wake_fd_ = -1;  // an eventfd: wakes the polling thread
  int port_ = 0;
  std::atomic<bool> closing_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
  // Whole requests for the workers, in two lanes: uploads (POST) write to
  // the database and rebuild the table, reads are answered from the cached
  // table in microseconds. At most half the workers take uploads at a time,
  // and a free worker takes a waiting read first, so a burst of uploads
  // never leaves the readers queued behind the database.
  std::deque<Connection*> reads_, writes_;
  int writing_ = 0;  // workers busy with an upload
  bool Work_Ready() const;
  std::vector<Connection*> returned_;  // answered, back to the polling thread
  std::vector<std::thread> workers_;
};

// When the request being handled on this thread started (for the access log).
std::chrono::steady_clock::time_point Request_Start();

}  // namespace hofd
