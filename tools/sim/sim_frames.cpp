#include "sim_frames.h"

#include <ostream>

#include "gfx/stage.h"
#include "gfx/timing.h"
#include "loop/game_tick.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "platform/clock.h"
#include "platform/null_display.h"

namespace {
// The window, the clock and whether the frame loop has been entered.
struct FramesHost {
  NullDisplay display;
  VirtualClock clock;
  bool in_loop = false;
};

FramesHost& Host() {
  static FramesHost host;
  return host;
}

void Prepare() {
  FramesHost& host = Host();
  Loop_Host = {};
  Loop_Host.Window = &host.display;
  Init_Clock(host.clock);
  if (Stage.Width() != 800 || Stage.Height() != 600) Stage.CreateAtSize(800, 600);
}

const char* Outcome() {
  if (LoopRun.ExitWon) return "won";
  if (LoopRun.ExitLost) return "lost";
  return "halted";
}
}  // namespace

void Run_Frames(int n, std::ostream& out) {
  FramesHost& host = Host();
  Prepare();
  if (!host.in_loop) {
    Enter_Level_Loop();
    host.in_loop = true;
  }
  for (int frame = 1; frame <= n; ++frame) {
    bool ended = Run_Frame(false);
    // Each frame takes its 25 ms, as a paced frame would.
    host.clock.Advance_Us(25000);
    if (!ended) continue;
    Wrap_Up_Loop();
    host.in_loop = false;
    out << "loop ended after " << frame << " frames: " << Outcome() << '\n';
    return;
  }
}

void Leave_Frames() { Host().in_loop = false; }
