// How a verifier worker shuts itself in before it looks at a stranger's
// replay. Two steps, as the worker's life has two halves:
// - Limit_Self, first thing: CPU seconds (SIGXCPU at the limit, SIGKILL a
//   second later), address space (an allocation past it fails, and the
//   worker aborts), no file written, no core dump, a few descriptors;
// - Forbid_All_But_Computing, once the level data is read: a seccomp filter
//   whose default kills the process with SIGSYS. What stays allowed is what
//   a re-run needs: reading its stdin, writing its stdout, memory (never
//   executable), the clock, signalling itself (abort) and exiting. No file
//   is opened, no socket made, nothing executed, no process or thread made.
// The launcher (server/sandbox.h) tells these ends apart by the signal.
#pragma once

#include <cstddef>
#include <string>

namespace hofd {

struct SelfLimits {
  int cpu_seconds = 60;
  std::size_t memory_bytes = std::size_t(512) << 20;
  int descriptors = 8;  // stdin, stdout, stderr and the data files while they are read
};

// False, with `error` set, when a limit cannot be set.
bool Limit_Self(const SelfLimits& limits, std::string& error);
bool Forbid_All_But_Computing(std::string& error);

}  // namespace hofd
