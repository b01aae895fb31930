// The time of the long end-to-end tests: a budget well inside the test's
// ctest TIMEOUT, the last events a test sent, and the check that the program
// still answers, which tells a hung game from a slow machine.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e_support.h"
#include "e2e_watch.h"
#include "x_session.h"

#ifndef E2E_TIMEOUT_SECONDS
#error "E2E_TIMEOUT_SECONDS (the ctest TIMEOUT) is set by brivale_e2e_test in tests/e2e/CMakeLists.txt"
#endif

// The ctest TIMEOUT of this test program, and a test's own budget inside it:
// three quarters, leaving a quarter for a loaded machine's slower finish and
// for the watchdog's report (e2e_watchdog.cpp) before ctest kills the test.
constexpr double kCtestTimeout = E2E_TIMEOUT_SECONDS;
constexpr double kTestBudget = 0.75 * kCtestTimeout;
// The watchdog ends a test still running at this point.
constexpr double kWatchdogAt = 0.9 * kCtestTimeout;

// Seconds from now until a fixed end.
class Time_Budget {
 public:
  explicit Time_Budget(double seconds) : start_(XSession::Now()), end_(start_ + seconds) {}
  double Left() const { return std::max(0.0, end_ - XSession::Now()); }
  double Spent() const { return XSession::Now() - start_; }
  double Total() const { return end_ - start_; }
  bool Over() const { return XSession::Now() >= end_; }
  // The part of this budget that ends `reserve` seconds before it does.
  Time_Budget Less(double reserve) const { return Time_Budget(end_ - reserve - XSession::Now()); }

 private:
  double start_, end_;
};

// The last events a test sent, numbered, oldest first.
class Recent_Events {
 public:
  explicit Recent_Events(std::size_t keep = 16) : keep_(keep) {}
  void Add(const std::string& event) {
    events_.push_back("#" + std::to_string(++count_) + " " + event);
    if (events_.size() > keep_) events_.pop_front();
  }
  long Count() const { return count_; }
  std::string Text() const {
    std::string text;
    for (const std::string& e : events_) text += "\n    " + e;
    return text.empty() ? " none" : text;
  }

 private:
  std::size_t keep_;
  long count_ = 0;
  std::deque<std::string> events_;
};

// The scheduler's view of a process (/proc/<pid>/stat): its state letter
// (R running or runnable, S or D waiting, T stopped, Z ended) and the CPU
// seconds it has used.
struct Process_Sample {
  char state = '?';
  double cpu_seconds = 0;
};
inline Process_Sample Sample_Process(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  Process_Sample sample;
  std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return sample;
  std::istringstream fields(line.substr(name_end + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  // After the name: state, then 10 fields up to utime and stime.
  fields >> sample.state;
  for (int i = 0; i < 10; ++i) fields >> field;
  fields >> user >> system;
  sample.cpu_seconds = double(user + system) / double(sysconf(_SC_CLK_TCK));
  return sample;
}

// What a check of the program's answer found.
struct Answer {
  enum Kind { kAnswered, kEnded, kHung, kMachineTooSlow } kind = kAnswered;
  std::string message;  // empty when the program answered
  explicit operator bool() const { return kind == kAnswered; }
};

// Checks that the program answers a ping within `grace` seconds (a live
// event loop answers in milliseconds; the grace is for a loaded machine).
// Without an answer the message says which of two things happened, from
// measures that do not depend on the program:
// - the machine's own trivial round trip (an X request, a screenshot, a
//   helper program started) taking over a quarter of the grace means the
//   machine is too loaded to blame the program;
// - so does a program the scheduler shows as runnable that got next to no
//   CPU during the wait: it was starved, not stuck;
// - otherwise the program hangs: it had the CPU it needed (an answer costs
//   milliseconds of it) and spent it elsewhere, or it sat waiting or stopped
//   while the machine answered at once.
// The message carries `context` (the seed, the last events) and the
// window's screenshot is kept as e2e-shots/<shot_name>.bmp.
inline Answer Check_Answers(XSession& x, Window window, double grace, const std::string& context,
                            const std::string& shot_name) {
  const pid_t pid = x.Program_Id();
  auto ended = [&] {
    auto status = x.Wait_Exit(1);
    return Answer{Answer::kEnded, "the program ended with status " + std::to_string(status ? *status : -1) + "; " +
                                      context};
  };
  if (!x.Running()) return ended();
  const Process_Sample before = Sample_Process(pid);
  const auto answered = x.Ping(window, grace);
  if (answered) {
    if (*answered > 2) std::printf("slow answer to a ping: %.1f s\n", *answered);
    return {};
  }
  if (!x.Running()) return ended();
  const Process_Sample after = Sample_Process(pid);
  const double machine = x.Machine_Round_Trip(window);
  const double cpu = after.cpu_seconds - before.cpu_seconds;
  Window shown = window;
  auto shot = x.Capture(shown);
  if (shot) Save_Shot(*shot, shot_name);
  const std::string where = shot ? "; its last picture: e2e-shots/" + shot_name + ".bmp" : "; no screenshot could be taken";

  char measures[400];
  std::snprintf(measures, sizeof measures,
                "no answer to a window manager's ping for %.0f s; the machine's trivial round trip (an X request, a "
                "screenshot, a helper program) took %.2f s; the program's process is in state %c and used %.2f s of "
                "CPU during the wait",
                grace, machine, after.state, cpu);
  const bool machine_slow = machine > grace / 4;
  const bool starved = after.state == 'R' && cpu < 0.05 * grace;
  if (machine_slow || starved)
    return {Answer::kMachineTooSlow, std::string("THE MACHINE IS TOO SLOW to tell a hang: ") + measures +
                                         (machine_slow ? " (the machine itself is that slow)"
                                                       : " (runnable but given no CPU: starved by the load)") +
                                         "; " + context + where};
  const char* why = after.state == 'T' || after.state == 't' ? "stopped by a signal"
                    : cpu >= 0.5                              ? "busy elsewhere: it had the CPU and did not read its events"
                                                              : "waiting on something that does not come";
  return {Answer::kHung, std::string("THE PROGRAM HANGS (") + why + "): " + measures + "; " + context + where};
}
