#include "server/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace hofd {
namespace {
using Clock = std::chrono::steady_clock;

// A descriptor closed when it goes out of scope.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int value) : fd(value) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Writes what the pipe takes now; a write to a program that closed its stdin
// must not raise SIGPIPE in the server, so SIGPIPE is blocked on this thread
// around it and a pending one taken away.
bool Write_Some(int fd, std::string_view& rest) {
  sigset_t pipe_signal, before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  bool open = true;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(std::size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    open = false;  // EPIPE: the program no longer reads
    const timespec now{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &now);
    break;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return open;
}

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
}  // namespace

Stop Stop_Of(const SandboxRun& run) {
  if (run.end == SandboxRun::End::WallClock) return Stop::WallClock;
  if (run.end != SandboxRun::End::Signalled) return Stop::None;
  switch (run.signal) {
    case SIGXCPU:
    case SIGKILL: return Stop::CpuTime;  // the hard CPU limit (or the kernel short of memory)
    case SIGABRT: return Stop::Memory;
    case SIGSYS: return Stop::ForbiddenCall;
    default: return Stop::Crashed;
  }
}

std::string Stop_Text(const SandboxRun& run) {
  switch (Stop_Of(run)) {
    case Stop::None: return {};
    case Stop::CpuTime: return "over its CPU time";
    case Stop::Memory: return "over its memory";
    case Stop::ForbiddenCall: return "a forbidden call";
    case Stop::WallClock: return "over its time";
    case Stop::Crashed: return "it crashed (signal " + std::to_string(run.signal) + ")";
  }
  return {};
}

SandboxRun Run_Sandboxed(const std::vector<std::string>& argv, std::string_view input, const SandboxLimits& limits,
                         const std::atomic<bool>* cancel) {
  SandboxRun run;
  const auto start = Clock::now();
  int in_pipe[2], out_pipe[2];
  if (::pipe2(in_pipe, O_CLOEXEC) != 0) return run;
  Fd in_read(in_pipe[0]), in_write(in_pipe[1]);
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return run;
  Fd out_read(out_pipe[0]), out_write(out_pipe[1]);
  Fd null(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (null.fd < 0) return run;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_read.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_write.fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, null.fd, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  char* no_environment[] = {nullptr};
  pid_t pid = -1;
  const int spawned = argv.empty() ? EINVAL
                                   : posix_spawn(&pid, args[0], &actions, &attributes, args.data(), no_environment);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return run;
  in_read.Close();
  out_write.Close();
  null.Close();
  ::fcntl(in_write.fd, F_SETFL, O_NONBLOCK);
  ::fcntl(out_read.fd, F_SETFL, O_NONBLOCK);
  // The child's end is seen through a pidfd where the kernel has them;
  // otherwise the loop looks every tenth of a second.
  Fd child(int(::syscall(SYS_pidfd_open, pid, 0)));

  const auto deadline = start + limits.wall;
  std::string_view rest = input;
  if (rest.empty()) in_write.Close();
  bool exited = false;
  while (!exited) {
    pollfd polled[3] = {{in_write.fd, POLLOUT, 0}, {out_read.fd, POLLIN, 0}, {child.fd, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || (cancel && *cancel)) {
      ::kill(pid, SIGKILL);
      run.end = left <= 0 ? SandboxRun::End::WallClock : SandboxRun::End::Cancelled;
      break;
    }
    const int n = ::poll(polled, 3, int(std::min<long long>(left, 100)));
    if (n < 0 && errno != EINTR) {
      ::kill(pid, SIGKILL);
      run.end = SandboxRun::End::Cancelled;
      break;
    }
    if (in_write.fd >= 0 && (polled[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      if (!Write_Some(in_write.fd, rest) || rest.empty()) in_write.Close();
    }
    if (out_read.fd >= 0 && (polled[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      for (;;) {
        const ssize_t got = ::read(out_read.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;  // EAGAIN
        if (got == 0) {
          out_read.Close();
          break;
        }
        // Beyond its share the output is read and dropped, so that the
        // program never blocks on a full pipe.
        if (run.output.size() < limits.most_output)
          run.output.append(buffer, std::min(std::size_t(got), limits.most_output - run.output.size()));
      }
    }
    int status = 0;
    rusage usage{};
    if (child.fd < 0 || (polled[2].revents & POLLIN)) exited = ::wait4(pid, &status, WNOHANG, &usage) == pid;
    if (exited) {
      // What it wrote before it ended is still in the pipe.
      if (out_read.fd >= 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(out_read.fd, buffer, sizeof buffer)) > 0)
          if (run.output.size() < limits.most_output)
            run.output.append(buffer, std::min(std::size_t(got), limits.most_output - run.output.size()));
      }
      run.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
      run.end = WIFEXITED(status) ? SandboxRun::End::Exited : SandboxRun::End::Signalled;
      run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
  }
  if (!exited) ::waitpid(pid, nullptr, 0);  // killed just now: it goes at once
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return run;
}

}  // namespace hofd
