// A small TCP listener on 127.0.0.1 and a free port for the client's tests,
// behaving as a server the game must survive: it accepts and says nothing,
// or answers every request with the same bytes and closes. Stopped (and its
// connections closed) when it goes.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace hofd_test {

class FakeListener {
 public:
  enum class Kind { Silent, Answer };
  // `head` is sent once and `body` `repeat` times over, then the connection
  // closes.
  FakeListener(Kind kind, std::string head = {}, std::string body = {}, std::size_t repeat = 1);
  ~FakeListener();
  int Port() const { return port_; }
  int Accepted() const { return accepted_.load(); }
  // The bytes of the last request answered, as they arrived.
  std::string Last_Request();

 private:
  void Serve();
  Kind kind_;
  std::string head_, body_;
  std::mutex mutex_;
  std::string last_request_;
  std::size_t repeat_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int Closed_Port();

}  // namespace hofd_test
