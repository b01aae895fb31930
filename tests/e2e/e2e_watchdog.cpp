// Every end-to-end test runs under a watchdog. A test still running at 90 %
// of its ctest TIMEOUT (past its own budget of 75 %) is ended here: with its
// name, the note it keeps (its seed, the last events it sent), a screenshot of
// its X screen kept as e2e-shots/<test>-overrun.bmp, and the processes it
// started ended, where ctest would kill it without a word.
#include <gtest/gtest.h>  // before Xlib, whose macros (None, Bool) clash with it
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "e2e_budget.h"  // brings Xlib through x_session.h

namespace {
class Watchdog : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override {
    name_ = std::string(test.test_suite_name()) + "." + test.name();
    stop_ = false;
    thread_ = std::thread([this] { Watch(); });
  }
  void OnTestEnd(const testing::TestInfo&) override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    ended_.notify_all();
    thread_.join();
    E2E_Watch::Get().Clear();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    if (ended_.wait_for(lock, std::chrono::duration<double>(kWatchdogAt), [this] { return stop_; })) return;
    Report_And_End();
  }

  void Report_And_End() {
    const E2E_Watch& watch = E2E_Watch::Get();
    std::string shot = "none";
    std::string shot_name = name_;
    for (char& c : shot_name)
      if (c == '.' || c == '/') c = '-';
    shot_name += "-overrun";
    // A connection of the watchdog's own: the test's may be in use.
    if (::Display* display = watch.Display().empty() ? nullptr : XOpenDisplay(watch.Display().c_str())) {
      auto screen = XSession::Grab(display, 0, 0, DisplayWidth(display, 0), DisplayHeight(display, 0));
      if (screen) Save_Shot(*screen, shot_name), shot = "e2e-shots/" + shot_name + ".bmp";
      XCloseDisplay(display);
    }
    std::fprintf(stderr,
                 "\nTIME OVER: %s still runs after %.0f s (its budget %.0f s, ctest's TIMEOUT %.0f s).\n"
                 "  note: %s\n  screen: %s\n",
                 name_.c_str(), kWatchdogAt, kTestBudget, kCtestTimeout,
                 watch.Note().empty() ? "none" : watch.Note().c_str(), shot.c_str());
    for (pid_t pid : watch.Processes()) kill(pid, SIGKILL);
    std::fflush(nullptr);
    std::_Exit(1);
  }

  std::string name_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool stop_ = false;
};

// Registered before main runs; the watchdog's thread and the test's own use
// separate X connections, which Xlib allows once it is told of threads.
const bool kRegistered = [] {
  XInitThreads();
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return true;
}();
}  // namespace
