/*
 * Appends a named timing line to a trace file for each milestone, but only when the environment
 * variable names one. A milestone can also be put off until the next presented frame: the recorder
 * takes the transitions' Present hook for one call. Before presenting, it puts the saved presenter
 * back, so only a single frame is recorded.
 */
#include "app/startup_trace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "gfx/transitions.h"

namespace {
const char* Trace_File() {
  // The variable is read once, on the first call; an empty value counts as unset.
  static const char* const path = std::getenv("BRIVALE_STARTUP_TRACE");
  return path && *path ? path : nullptr;
}

const char* next_frame_name = nullptr;
void (*real_present)() = nullptr;

void Present_And_Record() {
  Transition_Hooks.Present = real_present;
  if (real_present) real_present();
  Startup_Milestone(next_frame_name);
}
}  // namespace

void Startup_Milestone(const char* name) {
  const char* path = Trace_File();
  if (!path) return;
  auto ms = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
  };
  const double now = ms(CLOCK_MONOTONIC), cpu = ms(CLOCK_PROCESS_CPUTIME_ID);
  // The file is opened in append mode and closed again for each milestone, so each line is flushed
  // as soon as it is recorded.
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s %.3f %.3f\n", name, now, cpu);
    std::fclose(f);
  }
}

void Startup_Milestone_At_Next_Frame(const char* name) {
  // This check stops a second request from saving the recorder itself as the real presenter, which
  // would make it call itself. While one request is waiting, a later name is dropped.
  if (!Trace_File() || Transition_Hooks.Present == Present_And_Record) return;
  next_frame_name = name;
  real_present = Transition_Hooks.Present;
  Transition_Hooks.Present = Present_And_Record;
}
