#include "fake_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace hofd_test {
namespace {
// Binding to port 0 lets the system pick a free port; getsockname then reads back which one.
int Bound_Socket(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind failed");
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Sends all of `data`, giving up when the peer has gone or `stop` is set.
bool Send_All(int fd, const std::string& data, const std::atomic<bool>& stop) {
  std::size_t sent = 0;
  while (sent < data.size() && !stop.load()) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    // MSG_NOSIGNAL turns a peer that has gone into a failed send rather than a SIGPIPE.
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return sent == data.size();
}
}  // namespace

FakeListener::FakeListener(Kind kind, std::string head, std::string body, std::size_t repeat)
    : kind_(kind), head_(std::move(head)), body_(std::move(body)), repeat_(repeat) {
  listen_fd_ = Bound_Socket(port_);
  listen(listen_fd_, 16);
  thread_ = std::thread([this] { Serve(); });
}

FakeListener::~FakeListener() {
  // `stop_` must be set before the join, since Serve only leaves its loop on seeing it; the
  // listening socket is closed after the join because the thread still polls it.
  stop_ = true;
  thread_.join();
  close(listen_fd_);
}

void FakeListener::Serve() {
  std::vector<int> open;
  while (!stop_.load()) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    ++accepted_;
    if (kind_ == Kind::Silent) {
      open.push_back(fd);  // kept open, never answered
      continue;
    }
    // Reads the request until it pauses, then answers.
    std::string request;
    char buffer[4096];
    for (int turn = 0; turn < 50; ++turn) {
      pollfd r{fd, POLLIN, 0};
      // The first read waits up to 1000 ms for the request to begin, later ones 100 ms for it to
      // go on; with 50 turns of 4096 bytes, at most 204800 bytes are kept.
      if (poll(&r, 1, request.empty() ? 1000 : 100) <= 0) break;
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, std::size_t(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      last_request_ = request;
    }
    bool sending = Send_All(fd, head_, stop_);
    // An empty body, or a send that fails, ends the answer after the head.
    for (std::size_t i = 0; sending && i < repeat_ && !body_.empty() && !stop_.load(); ++i)
      sending = Send_All(fd, body_, stop_);
    close(fd);
  }
  for (int fd : open) close(fd);
}

std::string FakeListener::Last_Request() {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_request_;
}

int Closed_Port() {
  int port = 0;
  int fd = Bound_Socket(port);
  close(fd);
  return port;
}

}  // namespace hofd_test
