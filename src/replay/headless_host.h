// A host for re-running replays without a window: a memory window, a virtual
// clock that each frame moves on by its 25 ms, the Stage at its size and the
// game screen's four buttons in their places (the loop serves their clicks).
// Nothing is shown and nothing waits. Drawing is off while the host lives
// unless asked for (a re-run that checks a replay composes no pictures; the
// rules run the same either way).
#pragma once

#include "core/clock.h"
#include "loop/loop_host.h"
#include "platform/null_display.h"

class HeadlessReplayHost {
 public:
  explicit HeadlessReplayHost(bool drawing = false);
  ~HeadlessReplayHost();
  HeadlessReplayHost(const HeadlessReplayHost&) = delete;
  HeadlessReplayHost& operator=(const HeadlessReplayHost&) = delete;
  // The loop's hooks: this window, and the in-game help hooks given.
  LoopHostHooks Hooks(void (*select_hint)() = nullptr, void (*serve_hint_bubble)() = nullptr);
  // A frame's 25 ms of virtual time.
  void Frame_Passed() { clock_.Advance_Us(25000); }

 private:
  NullDisplay display_;
  VirtualClock clock_;
  bool drawing_before_;
};
