// cpp-httplib's request handling behind our own listening socket, so that no
// client can hold the server: a fixed pool of workers with a bounded queue
// (a connection that finds it full is answered 503 and closed), a deadline
// for each request as a whole and a byte budget for its head and body, on
// top of the per-read and per-write time-outs.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hofd {

struct ConnectionLimits {
  int workers = 8;
  std::size_t queued = 64;  // accepted connections waiting for a worker
  std::chrono::milliseconds read_timeout{5000}, write_timeout{5000};
  std::chrono::milliseconds request_deadline{10000};  // the whole request, head and body
  std::size_t request_bytes = 16 * 1024;              // head and body together
  int requests_per_connection = 20;
  std::chrono::milliseconds keep_alive_timeout{5000};
};

class HttpFront : public httplib::Server {
 public:
  explicit HttpFront(ConnectionLimits limits) : limits_(limits) {}
  ~HttpFront() override;

  // Binds and listens; false when the address is unusable. Port 0 takes a
  // free port; Port() tells which.
  bool Open(const std::string& host, int port);
  int Port() const { return port_; }
  // Serves until Close(): accepts, hands connections to the workers. When it
  // returns, every accepted connection has been answered and closed.
  void Serve();
  // Stops accepting; Serve() returns once the requests in flight are done.
  // Safe from any thread.
  void Close();

 private:
  void Work();
  void Serve_Connection(int fd);
  bool Wait_For_Next_Request(int fd);

  ConnectionLimits limits_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> closing_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<int> waiting_;
  std::vector<std::thread> workers_;
};

// When the request being handled on this thread started (for the access log).
std::chrono::steady_clock::time_point Request_Start();

}  // namespace hofd
