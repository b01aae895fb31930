// Runs a program that must not be trusted with its input, from a server
// with many threads: posix_spawn (no code of ours runs between fork and
// exec), the child with an empty environment, every signal at its default
// and unblocked, stdin and stdout pipes, stderr on /dev/null and no other
// descriptor. Its input is written while its output is read (at most
// `most_output` bytes kept), and a wall-clock limit ends it with SIGKILL.
// The program is expected to limit itself (see server/verify/confinement.h);
// the launcher tells the ways it can be stopped apart by the signal.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hofd {

struct SandboxRun {
  enum class End {
    Exited,      // `exit_code`
    Signalled,   // `signal`
    WallClock,   // killed at the wall-clock limit
    Cancelled,   // killed as the caller asked
    NotStarted,  // the program could not be started
  };
  End end = End::NotStarted;
  int exit_code = -1;
  int signal = 0;
  std::string output;  // stdout, at most most_output bytes
  double seconds = 0;  // wall-clock time
  double cpu_seconds = 0;
};

// Why a run was stopped by its limits, read from how it ended.
enum class Stop {
  None,           // it ended by itself (or was cancelled, or never started)
  CpuTime,        // SIGXCPU at the soft CPU limit, SIGKILL at the hard one
  Memory,         // an allocation past the address-space limit: abort (SIGABRT)
  ForbiddenCall,  // SIGSYS from the seccomp filter
  WallClock,      // still running at the wall-clock limit
  Crashed,        // any other signal
};
Stop Stop_Of(const SandboxRun& run);
// "over its CPU time", "over its memory", "a forbidden call", "over its
// time", "it crashed (signal N)"; empty for None.
std::string Stop_Text(const SandboxRun& run);

struct SandboxLimits {
  std::chrono::milliseconds wall{60000};
  std::size_t most_output = 4096;
};

// Runs `argv` (argv[0] a path) with `input` on its stdin. When `cancel` turns
// true the program is killed within a tenth of a second.
SandboxRun Run_Sandboxed(const std::vector<std::string>& argv, std::string_view input, const SandboxLimits& limits,
                         const std::atomic<bool>* cancel = nullptr);

}  // namespace hofd
