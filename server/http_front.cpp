#include "server/http_front.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace hofd {
namespace {
using Clock = std::chrono::steady_clock;
thread_local Clock::time_point request_start;

constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nbusy\n";

bool Wait_For(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{fd, events, 0};
  int ms = int(std::max<std::int64_t>(timeout.count(), 0));
  for (;;) {
    int n = ::poll(&p, 1, ms);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return false;
  }
}

std::string Address_Text(const sockaddr_storage& address) {
  char host[NI_MAXHOST] = "";
  getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, host, sizeof host, nullptr, 0,
              NI_NUMERICHOST);
  return host;
}

int Port_Of(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return 0;
}

// A connection as cpp-httplib reads and writes it, within the limits: every
// read waits at most the read time-out and never past the request's
// deadline, and a request reads at most its byte budget.
class GuardedStream : public httplib::Stream {
 public:
  GuardedStream(int fd, const ConnectionLimits& limits) : fd_(fd), limits_(limits) {}

  void Start_Request() {
    deadline_ = Clock::now() + limits_.request_deadline;
    budget_ = limits_.request_bytes;
  }
  bool Has_Buffered() const { return offset_ < filled_; }
  // A request that used up its budget or its time leaves the rest of its
  // bytes unread: the connection cannot be trusted for another request.
  bool Exhausted() const { return budget_ == 0 || Clock::now() >= deadline_; }

  bool is_readable() const override {
    if (Has_Buffered()) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return false;
    return Wait_For(fd_, POLLIN, std::min(left, limits_.read_timeout));
  }
  bool is_writable() const override { return Wait_For(fd_, POLLOUT, limits_.write_timeout); }

  ssize_t read(char* ptr, size_t size) override {
    if (!Has_Buffered()) {
      if (budget_ == 0 || !is_readable()) return -1;
      ssize_t n = ::recv(fd_, buffer_, std::min(sizeof buffer_, budget_), 0);
      if (n <= 0) return n;
      budget_ -= std::size_t(n);
      offset_ = 0;
      filled_ = std::size_t(n);
    }
    std::size_t n = std::min(size, filled_ - offset_);
    std::memcpy(ptr, buffer_ + offset_, n);
    offset_ += n;
    return ssize_t(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(fd_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
  int socket() const override { return fd_; }

 private:
  void Address(bool remote, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int status = remote ? getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length)
                        : getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    if (status != 0) return;
    ip = Address_Text(address);
    port = Port_Of(address);
  }

  int fd_;
  const ConnectionLimits& limits_;
  Clock::time_point deadline_ = Clock::now();
  std::size_t budget_ = 0;
  char buffer_[4096];
  std::size_t offset_ = 0, filled_ = 0;
};
}  // namespace

Clock::time_point Request_Start() { return request_start; }

HttpFront::~HttpFront() {
  Close();
  for (std::thread& t : workers_)
    if (t.joinable()) t.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

bool HttpFront::Open(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  for (addrinfo* a = found; a && listen_fd_ < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 128) == 0) {
      listen_fd_ = fd;
    } else {
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (listen_fd_ < 0) return false;
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &length);
  port_ = Port_Of(bound);
  return true;
}

void HttpFront::Serve() {
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
  while (!closing_) {
    if (!Wait_For(listen_fd_, POLLIN, std::chrono::milliseconds(200))) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::unique_lock lock(mutex_);
    if (waiting_.size() >= limits_.queued) {
      lock.unlock();
      [[maybe_unused]] auto sent = ::send(fd, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      ::close(fd);
      continue;
    }
    waiting_.push_back(fd);
    lock.unlock();
    ready_.notify_one();
  }
  ::close(listen_fd_);
  listen_fd_ = -1;
  ready_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

void HttpFront::Close() {
  closing_ = true;
  ready_.notify_all();
}

void HttpFront::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // closing, and every accepted connection served
    int fd = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    Serve_Connection(fd);
  }
}

// An idle connection waits for its next request at most the keep-alive
// time-out, and not at all once the server is closing.
bool HttpFront::Wait_For_Next_Request(int fd) {
  constexpr std::chrono::milliseconds kSlice(200);
  for (auto waited = std::chrono::milliseconds(0); waited < limits_.keep_alive_timeout; waited += kSlice) {
    if (closing_) return false;
    if (Wait_For(fd, POLLIN, std::min(kSlice, limits_.keep_alive_timeout - waited))) return true;
  }
  return false;
}

void HttpFront::Serve_Connection(int fd) {
  GuardedStream stream(fd, limits_);
  for (int count = limits_.requests_per_connection; count > 0; --count) {
    bool first = count == limits_.requests_per_connection;
    if (!first && !stream.Has_Buffered() && !Wait_For_Next_Request(fd)) break;
    stream.Start_Request();
    request_start = Clock::now();
    bool closed = false;
    bool last = count == 1 || closing_;
    if (!process_request(stream, last, closed, [](httplib::Request&) {}) || closed || stream.Exhausted()) break;
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace hofd
