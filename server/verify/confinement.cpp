/*
 * Confines the process doing the verification. Limit_Self lowers resource limits with setrlimit,
 * and Forbid_All_But_Computing installs a seccomp filter that kills the process on any system call
 * outside a short allow list. The filter does not allow setrlimit, so Limit_Self has to run before
 * the filter is loaded. Both report failure through their error string.
 */
#include "server/verify/confinement.h"

#include <seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace hofd {
namespace {
// Soft and hard limits are set together, and an unprivileged process cannot raise a lowered hard
// limit again.
bool Set(int resource, rlim_t soft, rlim_t hard, const char* what, std::string& error) {
  const rlimit limit{soft, hard};
  if (setrlimit(resource, &limit) == 0) return true;
  error = std::string("cannot limit ") + what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

bool Limit_Self(const SelfLimits& limits, std::string& error) {
  const auto cpu = rlim_t(limits.cpu_seconds);
  // The && chain stops at the first failure, leaving later limits unset, and `error` names that
  // one. A file size limit of 0 stops any file from growing.
  return Set(RLIMIT_CORE, 0, 0, "core dumps", error) && Set(RLIMIT_FSIZE, 0, 0, "file writes", error) &&
         Set(RLIMIT_NOFILE, rlim_t(limits.descriptors), rlim_t(limits.descriptors), "descriptors", error) &&
         Set(RLIMIT_AS, rlim_t(limits.memory_bytes), rlim_t(limits.memory_bytes), "memory", error) &&
         Set(RLIMIT_CPU, cpu, cpu + 1, "CPU time", error);
}

bool Forbid_All_But_Computing(std::string& error) {
  // Any system call not added below kills the whole process.
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (!filter) {
    error = "cannot make a seccomp filter";
    return false;
  }
  int failed = 0;
  // Failed rule additions are counted rather than returned, so a single check before loading
  // covers them all.
  auto allow = [&](int call, std::initializer_list<scmp_arg_cmp> conditions = {}) {
    if (seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, call, unsigned(conditions.size()), conditions.begin()) != 0)
      ++failed;
  };
  // Reading the replay and writing the verdict: stdin and stdout only.
  allow(SCMP_SYS(read), {SCMP_A0(SCMP_CMP_EQ, STDIN_FILENO)});
  // Writes are allowed only when the first argument is stdout or stderr.
  allow(SCMP_SYS(write), {SCMP_A0(SCMP_CMP_EQ, STDOUT_FILENO)});
  allow(SCMP_SYS(write), {SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO)});
  allow(SCMP_SYS(close));
  // Memory, never executable.
  allow(SCMP_SYS(brk));
  // The protection argument must have PROT_EXEC clear, so a mapping that asks for executable
  // memory kills the process.
  allow(SCMP_SYS(mmap), {SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)});
  allow(SCMP_SYS(mprotect), {SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)});
  allow(SCMP_SYS(munmap));
  allow(SCMP_SYS(mremap));
  allow(SCMP_SYS(madvise));
  // The clock, locks of the C++ library, signals to itself (abort) and the end.
  allow(SCMP_SYS(clock_gettime));
  allow(SCMP_SYS(gettimeofday));
  allow(SCMP_SYS(futex));
  allow(SCMP_SYS(rt_sigprocmask));
  allow(SCMP_SYS(rt_sigaction));
  allow(SCMP_SYS(rt_sigreturn));
  allow(SCMP_SYS(getpid));
  allow(SCMP_SYS(gettid));
  // The process id is taken when the filter is built, so only signals to this process's own
  // threads are allowed.
  allow(SCMP_SYS(tgkill), {SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(getpid()))});
  allow(SCMP_SYS(exit));
  allow(SCMP_SYS(exit_group));
  // No new privileges (the default): the filter needs no capability.
  const bool loaded = failed == 0 && seccomp_load(filter) == 0;
  seccomp_release(filter);
  if (!loaded) error = "cannot install the seccomp filter";
  return loaded;
}

}  // namespace hofd
