// A tiny program for the sandbox's tests: it shuts itself in as the
// verifier's worker does (1 CPU second, 64 MiB, the seccomp filter), then
// misbehaves as its one argument says:
//   fine      prints "fine"
//   echo      prints the number of bytes read from stdin
//   spin      loops without end
//   allocate  allocates and touches memory without end
//   open      opens a file
//   socket    makes a socket
//   fork      starts a process
//   exec      runs /bin/true
//   flood     writes to stdout without end
//   sleep     sleeps 100 s (before the filter, which forbids sleeping)
//   fds       prints how many descriptors above stderr it has (before the filter)
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "server/verify/confinement.h"

namespace {
void Say(const std::string& text) {
  const std::string line = text + "\n";
  [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string mode = argv[1];
  std::string error;
  hofd::SelfLimits limits;
  limits.cpu_seconds = 1;
  limits.memory_bytes = std::size_t(64) << 20;
  if (!hofd::Limit_Self(limits, error)) return Say(error), 2;
  if (mode == "sleep") {
    sleep(100);
    return 0;
  }
  if (mode == "fds") {
    int open = 0;
    for (int fd = 3; fd < 1024; ++fd) open += fcntl(fd, F_GETFD) != -1;
    Say(std::to_string(open));
    return 0;
  }
  if (!hofd::Forbid_All_But_Computing(error)) return Say(error), 2;
  if (mode == "fine") {
    Say("fine");
  } else if (mode == "echo") {
    std::size_t total = 0;
    char buffer[65536];
    for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) total += std::size_t(n);
    Say(std::to_string(total));
  } else if (mode == "spin") {
    [[maybe_unused]] volatile unsigned long sink = 0;
    for (unsigned long i = 0;; ++i) sink = i;
  } else if (mode == "allocate") {
    std::vector<char*> kept;
    for (;;) {
      char* block = new char[1 << 20];
      for (int i = 0; i < (1 << 20); i += 4096) block[i] = char(i);
      kept.push_back(block);
    }
  } else if (mode == "open") {
    const int fd = ::open("/etc/hostname", O_RDONLY);
    Say(fd >= 0 ? "opened" : "not opened");
  } else if (mode == "socket") {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    Say(fd >= 0 ? "socket made" : "no socket");
  } else if (mode == "fork") {
    Say(::fork() >= 0 ? "forked" : "not forked");
  } else if (mode == "exec") {
    char* args[] = {const_cast<char*>("/bin/true"), nullptr};
    ::execv(args[0], args);
    Say("not run");
  } else if (mode == "flood") {
    const std::string text(4096, 'x');
    for (;;) [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
  } else {
    return 2;
  }
  return 0;
}
