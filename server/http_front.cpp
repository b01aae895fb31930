#include "server/http_front.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "server/access_log.h"
#include "server/request_frame.h"

namespace hofd {
namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
thread_local Clock::time_point request_start;
thread_local bool answer_closes = false;

constexpr std::size_t kDrainBytes = 1 << 20;  // the most bytes read from a refused client
constexpr std::size_t kMostDraining = 128;    // refused connections drained at once; past that closed at once
constexpr milliseconds kTick(100);            // how often the deadlines are looked at
constexpr milliseconds kLongestAcceptPause(1000);

bool Wait_For(int fd, short events, milliseconds timeout) {
  pollfd p{fd, events, 0};
  int ms = int(std::max<std::int64_t>(timeout.count(), 0));
  for (;;) {
    int n = ::poll(&p, 1, ms);
    if (n >= 0) return n > 0 && !(p.revents & (POLLERR | POLLNVAL));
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

// The statuses the front answers by itself.
const char* Status_Text(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Service Unavailable";
  }
}

std::string Refusal_Text(int status, const std::string& reason) {
  std::string body = reason + "\n";
  return "HTTP/1.1 " + std::to_string(status) + " " + Status_Text(status) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

long Milliseconds_Since(Clock::time_point start) {
  return long(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count());
}
}  // namespace

struct HttpFront::Connection {
  enum class State { Reading, Working, Draining };
  int fd = -1;
  std::string address;
  int port = 0;
  bool counted = false;  // counts against its address's cap
  State state = State::Reading;
  std::string in;          // what the client sent and nobody used yet
  std::size_t length = 0;  // Working: the whole request at the start of `in`
  std::size_t searched = 0;  // Reading: no head ends in `in` before this
  std::size_t needed = 0;    // Reading: the bytes the request needs, once its head is there
  Clock::time_point began;         // the request's time counts from here
  Clock::time_point deadline;      // its last bytes must have arrived by then
  Clock::time_point idle_until;    // its first byte must have arrived by then
  int served = 0;
  bool keep = false;  // after the answer: wait for another request
  bool upload = false;  // Working: in the uploads' lane
  bool sent_all = false;  // the client shut its side
  std::string out;    // Draining: what is left to send of the refusal
  std::size_t drained = 0;
};

namespace {
// A connection handed to a worker: the request is read from memory, the
// answer written to the socket, each write waiting at most the write
// time-out.
class RequestStream : public httplib::Stream {
 public:
  RequestStream(HttpFront::Connection& c, milliseconds write_timeout) : c_(c), write_timeout_(write_timeout) {}

  bool is_readable() const override { return offset_ < c_.length; }
  bool is_writable() const override { return Wait_For(c_.fd, POLLOUT, write_timeout_); }
  ssize_t read(char* ptr, size_t size) override {
    std::size_t n = std::min(size, c_.length - offset_);
    std::memcpy(ptr, c_.in.data() + offset_, n);
    offset_ += n;
    return ssize_t(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    for (;;) {
      ssize_t n = ::send(c_.fd, ptr, size, MSG_NOSIGNAL);
      if (n >= 0 || (errno != EAGAIN && errno != EINTR)) return n;
      if (errno == EAGAIN && !is_writable()) return -1;
    }
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.address;
    port = c_.port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(c_.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    ip = Address_Text(address);
    port = Port_Of(address);
  }
  int socket() const override { return c_.fd; }

 private:
  HttpFront::Connection& c_;
  milliseconds write_timeout_;
  std::size_t offset_ = 0;
};
}  // namespace

// The polling thread's side: every connection not with a worker, the
// counts per address, the accept pause.
class HttpFront::Loop {
 public:
  explicit Loop(HttpFront& front) : front_(front), limits_(front.limits_) {}
  bool Run();

 private:
  using Owned = std::unique_ptr<Connection>;
  void Accept();
  void Take_Returned();
  void On_Events(Connection& c, short revents);
  void Read(Connection& c);
  void Advance(Connection& c);
  void Refuse(Connection& c, int status, const std::string& reason, const std::string& method = "-",
              const std::string& path = "-");
  void Send_Refusal(Connection& c);
  void Look_At_Deadlines();
  bool Wait_For_Working();
  void End(Connection& c);
  void Erase_Ended();
  std::size_t Working() const;

  HttpFront& front_;
  const ConnectionLimits& limits_;
  std::map<int, Owned> open_;  // by descriptor
  std::map<std::string, std::size_t> per_address_;
  std::vector<int> ended_;
  std::size_t counted_ = 0;   // connections that count against the caps
  std::size_t draining_ = 0;  // refused connections being drained
  milliseconds accept_pause_{0};
  Clock::time_point accept_again_;
};

void HttpFront::Loop::End(Connection& c) {
  if (c.fd < 0) return;
  if (c.state == Connection::State::Draining) --draining_;
  if (c.counted) {
    --counted_;
    auto at = per_address_.find(c.address);
    if (at != per_address_.end() && --at->second == 0) per_address_.erase(at);
  }
  ::close(c.fd);
  ended_.push_back(c.fd);
  c.fd = -1;
}

void HttpFront::Loop::Erase_Ended() {
  for (int fd : ended_) {
    auto at = open_.find(fd);
    if (at != open_.end() && at->second->fd < 0) open_.erase(at);
  }
  ended_.clear();
}

std::size_t HttpFront::Loop::Working() const {
  return std::size_t(std::count_if(open_.begin(), open_.end(),
                                   [](const auto& o) { return o.second->state == Connection::State::Working; }));
}

void HttpFront::Loop::Accept() {
  for (int i = 0; i < 64; ++i) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    int fd = ::accept4(front_.listen_fd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) return;
      // Out of descriptors or memory: trying again at once would only spin.
      // The pause grows while the errors go on and ends at the first success.
      accept_pause_ = std::min(std::max(accept_pause_ * 2, milliseconds(10)), kLongestAcceptPause);
      accept_again_ = Clock::now() + accept_pause_;
      return;
    }
    accept_pause_ = milliseconds(0);
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->address = Address_Text(peer);
    c->port = Port_Of(peer);
    c->began = Clock::now();
    c->deadline = c->began + limits_.request_deadline;
    c->idle_until = c->began + limits_.keep_alive_timeout;
    Connection& added = *c;
    open_[fd] = std::move(c);
    std::size_t& from_address = per_address_[added.address];
    if (from_address >= limits_.per_address && !(front_.uncapped_ && front_.uncapped_(added.address))) {
      Refuse(added, 503, "too many connections from your address");
    } else if (counted_ >= limits_.connections) {
      Refuse(added, 503, "the server is busy, try again later");
    } else {
      ++from_address;
      ++counted_;
      added.counted = true;
    }
    if (per_address_[added.address] == 0) per_address_.erase(added.address);
  }
}

void HttpFront::Loop::Refuse(Connection& c, int status, const std::string& reason, const std::string& method,
                             const std::string& path) {
  Log_Refusal(c.address, method, path, status, reason.size() + 1, Milliseconds_Since(c.began));
  if (front_.refused_) front_.refused_(status);
  c.state = Connection::State::Draining;
  ++draining_;
  c.out = Refusal_Text(status, reason);
  c.in.clear();
  c.deadline = Clock::now() + limits_.drain_time;
  Send_Refusal(c);
  // A flood of refused connections is not given time: the answer was
  // offered, the descriptor is needed.
  if (draining_ > kMostDraining) End(c);
}

void HttpFront::Loop::Send_Refusal(Connection& c) {
  while (!c.out.empty()) {
    ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;  // the rest when the socket takes it
    if (n <= 0) return End(c);
    c.out.erase(0, std::size_t(n));
  }
  // All sent: no more from us; what the client still sends is read and
  // dropped until it closes, so that closing does not reset the connection.
  ::shutdown(c.fd, SHUT_WR);
}

void HttpFront::Loop::Read(Connection& c) {
  char buffer[8192];
  for (;;) {
    std::size_t room = sizeof buffer;
    if (c.state == Connection::State::Reading) {
      // Up to the budget, or to the end of a long body whose head allowed it.
      const std::size_t budget = std::max(limits_.request_bytes, c.needed);
      if (c.in.size() >= budget) break;
      room = std::min(room, budget - c.in.size());
    }
    ssize_t n = ::recv(c.fd, buffer, room, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    if (n < 0 || c.state == Connection::State::Draining) {
      if (n <= 0) return End(c);  // the connection broke, or the refused client closed
    } else if (n == 0) {
      // The client is done sending: a whole request it sent is still
      // answered, and nothing is waited for after it.
      c.sent_all = true;
      break;
    }
    if (c.state == Connection::State::Draining) {
      c.drained += std::size_t(n);
      if (c.drained > kDrainBytes) return End(c);
      continue;
    }
    c.in.append(buffer, std::size_t(n));
  }
  if (c.state == Connection::State::Reading) Advance(c);
  if (c.sent_all && c.state == Connection::State::Reading) End(c);
}

// Framing looks at the bytes again only when they can have changed its
// answer, so that a request sent a byte at a time costs no more than one
// sent at once.
void HttpFront::Loop::Advance(Connection& c) {
  if (c.in.empty()) return;
  if (c.needed > 0 && c.in.size() < c.needed) return;  // the head is there, the body not yet
  if (c.needed == 0 && c.in.size() < limits_.request_bytes &&
      c.in.find("\r\n\r\n", c.searched > 3 ? c.searched - 3 : 0) == std::string::npos) {
    c.searched = c.in.size();
    return;
  }
  Framing f = Frame_Request(c.in, limits_.request_bytes, limits_.long_bodies);
  if (f.kind == Framing::Kind::Refused) return Refuse(c, f.status, f.reason, f.method, f.path);
  if (f.kind == Framing::Kind::Incomplete) {
    c.needed = f.length;
    return;
  }
  c.length = f.length;
  c.needed = c.searched = 0;
  std::unique_lock lock(front_.mutex_);
  if (front_.reads_.size() + front_.writes_.size() >= limits_.queued) {
    lock.unlock();
    return Refuse(c, 503, "the server is busy, try again later", f.method, f.path);
  }
  c.state = Connection::State::Working;
  c.upload = f.method == "POST";
  (c.upload ? front_.writes_ : front_.reads_).push_back(&c);
  lock.unlock();
  // One sleeping worker is enough: a read is anybody's, and an upload that
  // finds the uploads' half busy is taken by the next worker whose upload
  // ends (it looks at the lanes again before it sleeps).
  front_.ready_.notify_one();
}

void HttpFront::Loop::Take_Returned() {
  std::uint64_t count;
  [[maybe_unused]] auto n = ::read(front_.wake_fd_, &count, sizeof count);
  std::vector<Connection*> returned;
  {
    std::lock_guard lock(front_.mutex_);
    returned.swap(front_.returned_);
  }
  for (Connection* c : returned) {
    if (!c->keep || c->sent_all || front_.closing_) {
      End(*c);
      continue;
    }
    c->state = Connection::State::Reading;
    c->began = Clock::now();
    c->deadline = c->began + limits_.request_deadline;
    c->idle_until = c->began + limits_.keep_alive_timeout;
    Advance(*c);  // a request sent right behind the last one
  }
}

void HttpFront::Loop::On_Events(Connection& c, short revents) {
  if (revents & POLLNVAL) return End(c);
  if (c.state == Connection::State::Draining && (revents & POLLOUT)) Send_Refusal(c);
  if (c.fd >= 0 && (revents & (POLLIN | POLLHUP | POLLERR))) Read(c);
}

void HttpFront::Loop::Look_At_Deadlines() {
  auto now = Clock::now();
  for (auto& [fd, owned] : open_) {
    Connection& c = *owned;
    if (c.fd < 0 || c.state == Connection::State::Working) continue;
    if (c.state == Connection::State::Draining) {
      if (now >= c.deadline) End(c);
    } else if (c.in.empty() && (now >= c.idle_until || now >= c.deadline)) {
      End(c);  // an idle connection: nothing to answer
    } else if (now >= c.deadline) {
      Framing f = Frame_Request(c.in, limits_.request_bytes, limits_.long_bodies);
      Refuse(c, 408, "the request took too long to arrive", f.method, f.path);
    }
  }
}

bool HttpFront::Loop::Run() {
  std::vector<pollfd> polled;
  std::vector<Connection*> polled_connections;
  while (!front_.closing_) {
    polled.clear();
    polled_connections.clear();
    polled.push_back({front_.wake_fd_, POLLIN, 0});
    bool accepting = Clock::now() >= accept_again_;
    polled.push_back({accepting ? front_.listen_fd_ : -1, POLLIN, 0});
    for (auto& [fd, c] : open_) {
      if (c->state == Connection::State::Working) continue;
      short events = POLLIN;
      if (c->state == Connection::State::Draining && !c->out.empty()) events |= POLLOUT;
      polled.push_back({fd, events, 0});
      polled_connections.push_back(c.get());
    }
    int n = ::poll(polled.data(), polled.size(), int(kTick.count()));
    if (n < 0 && errno != EINTR) break;
    if (n > 0) {
      for (std::size_t i = 0; i < polled_connections.size(); ++i)
        if (short revents = polled[i + 2].revents) On_Events(*polled_connections[i], revents);
      if (polled[0].revents & POLLIN) Take_Returned();
      if (polled[1].revents & POLLIN) Accept();
    }
    Look_At_Deadlines();
    Erase_Ended();
  }
  ::close(front_.listen_fd_);
  front_.listen_fd_ = -1;
  return Wait_For_Working();
}

// The stop: what waits is closed unanswered; the requests with a worker get
// the grace, then their sockets are shut so that their writes fail at once,
// and one second more. False when some of them are still with a worker.
bool HttpFront::Loop::Wait_For_Working() {
  {
    std::lock_guard lock(front_.mutex_);
    for (auto* lane : {&front_.reads_, &front_.writes_}) {
      for (Connection* c : *lane) End(*c);
      lane->clear();
    }
  }
  front_.ready_.notify_all();
  for (auto& [fd, c] : open_)
    if (c->state != Connection::State::Working) End(*c);
  Erase_Ended();
  auto grace_end = Clock::now() + limits_.stop_grace;
  bool shut = false;
  while (Working() > 0 && Clock::now() < grace_end + milliseconds(1000)) {
    if (Wait_For(front_.wake_fd_, POLLIN, kTick)) Take_Returned();
    Erase_Ended();
    if (!shut && Clock::now() >= grace_end) {
      shut = true;
      for (auto& [fd, c] : open_) ::shutdown(fd, SHUT_RDWR);
    }
  }
  if (open_.empty()) return true;
  // Connections still with a worker stay allocated: the worker uses them.
  for (auto& [fd, c] : open_) c.release();
  open_.clear();
  return false;
}

Clock::time_point Request_Start() { return request_start; }

HttpFront::HttpFront(ConnectionLimits limits) : limits_(limits) {
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // For the Keep-Alive header only: the limits are kept here.
  set_keep_alive_max_count(std::size_t(limits_.requests_per_connection));
  set_keep_alive_timeout(std::max<time_t>(1, time_t(limits_.keep_alive_timeout.count() / 1000)));
  // Every answer of 400 or more closes its connection, and says so.
  set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status >= 400) {
      res.headers.erase("Keep-Alive");
      if (!res.has_header("Connection")) res.set_header("Connection", "close");
    }
    answer_closes = res.get_header_value("Connection") == "close";
  });
}

HttpFront::~HttpFront() {
  Close();
  for (std::thread& t : workers_)
    if (t.joinable()) t.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

bool HttpFront::Open(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  for (addrinfo* a = found; a && listen_fd_ < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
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
  // Keep descriptors for the database, the log and the refusals.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 64)
    limits_.connections = std::min<std::size_t>(limits_.connections, files.rlim_cur - 64);
  return true;
}

bool HttpFront::Serve() {
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
  bool finished = Loop(*this).Run();
  ready_.notify_all();
  for (std::thread& t : workers_) finished ? t.join() : t.detach();
  workers_.clear();
  return finished;
}

void HttpFront::Close() {
  closing_ = true;
  ready_.notify_all();
  std::uint64_t one = 1;
  if (wake_fd_ >= 0) [[maybe_unused]] auto n = ::write(wake_fd_, &one, sizeof one);
}

bool HttpFront::Work_Ready() const {
  return !reads_.empty() || (!writes_.empty() && writing_ < std::max(1, limits_.workers / 2));
}

void HttpFront::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closing_ || Work_Ready(); });
    if (closing_) return;
    const bool upload = reads_.empty();
    auto& lane = upload ? writes_ : reads_;
    Connection* c = lane.front();
    lane.pop_front();
    if (upload) ++writing_;
    lock.unlock();
    Answer(*c);
    if (upload) {
      lock.lock();
      --writing_;
      lock.unlock();
      ready_.notify_one();  // the next upload may go
    }
    Hand_Back(c);
  }
}

void HttpFront::Answer(Connection& c) {
  RequestStream stream(c, limits_.write_timeout);
  request_start = c.began;
  answer_closes = false;
  bool closed = false;
  bool last = c.served + 1 >= limits_.requests_per_connection || closing_;
  bool written = process_request(stream, last, closed, [](httplib::Request&) {});
  c.in.erase(0, c.length);
  c.length = 0;
  ++c.served;
  c.keep = written && !closed && !answer_closes && !last;
}

void HttpFront::Hand_Back(Connection* c) {
  {
    std::lock_guard lock(mutex_);
    returned_.push_back(c);
  }
  std::uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(wake_fd_, &one, sizeof one);
}

}  // namespace hofd
