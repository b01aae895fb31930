// A host for re-running replays without a window: a memory window, a virtual
// clock that each frame moves on by its 25 ms, and the Stage at its size.
// Nothing is shown and nothing waits.
#pragma once

#include "core/clock.h"
#include "loop/loop_host.h"
#include "platform/null_display.h"

class HeadlessReplayHost {
 public:
  HeadlessReplayHost();
  ~HeadlessReplayHost();
  // The loop's hooks: this window, and the in-game help hooks given.
  LoopHostHooks Hooks(void (*select_hint)() = nullptr, void (*serve_hint_bubble)() = nullptr);
  // A frame's 25 ms of virtual time.
  void Frame_Passed() { clock_.Advance_Us(25000); }

 private:
  NullDisplay display_;
  VirtualClock clock_;
};
