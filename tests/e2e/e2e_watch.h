// What a running end-to-end test has under way, for the watchdog that ends a
// test overrunning its time: the X display it uses, the processes it started
// (ended with the test, since the watchdog leaves no destructor to run) and a
// note the test keeps current (its seed, the last events it sent).
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

class E2E_Watch {
 public:
  static E2E_Watch& Get() {
    static E2E_Watch watch;
    return watch;
  }

  void Set_Display(const std::string& name) {
    std::lock_guard lock(mutex_);
    display_ = name;
  }
  void Add_Process(pid_t pid) {
    std::lock_guard lock(mutex_);
    processes_.push_back(pid);
  }
  void Remove_Process(pid_t pid) {
    std::lock_guard lock(mutex_);
    std::erase(processes_, pid);
  }
  void Set_Note(const std::string& note) {
    std::lock_guard lock(mutex_);
    note_ = note;
  }

  std::string Display() const {
    std::lock_guard lock(mutex_);
    return display_;
  }
  std::vector<pid_t> Processes() const {
    std::lock_guard lock(mutex_);
    return processes_;
  }
  std::string Note() const {
    std::lock_guard lock(mutex_);
    return note_;
  }
  // Forgets the finished test's display and note (its processes remove
  // themselves as they end).
  void Clear() {
    std::lock_guard lock(mutex_);
    display_.clear(), note_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::string display_, note_;
  std::vector<pid_t> processes_;
};
