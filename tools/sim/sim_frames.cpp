/*
 * Drives the game's own frame loop headless for the `frames`, `mouse`, `click`, `key` and `hand`
 * commands. A single FramesHost holds the null display whose mouse and button fields the commands
 * set, the virtual clock, and whether a loop is running. Run_Frames enters the level loop when
 * none runs and advances the clock 25 ms per frame. It runs until its count is reached or the loop
 * ends; on an end it wraps the loop up and records the frame, which Outcome and Dump_Loop report.
 * Leave_Frames clears that record.
 */
#include "sim_frames.h"

#include <ostream>

#include "game/game_state.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "loop/cauldron.h"
#include "loop/game_tick.h"
#include "loop/hand.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "loop/piece_handling.h"
#include "core/clock.h"
#include "platform/null_display.h"

namespace {
// The window, the clock and whether the frame loop has been entered.
struct FramesHost {
  NullDisplay display;
  VirtualClock clock;
  bool in_loop = false;
  int ended_after = 0;  // the frame of its `frames` command the last loop ended on; 0: none ended
};

// A function-local static, so the display and clock are built on first use and kept between
// commands.
FramesHost& Host() {
  static FramesHost host;
  return host;
}

void Prepare() {
  FramesHost& host = Host();
  // Loop_Host is cleared before every run and then pointed at the null display.
  Loop_Host = {};
  Loop_Host.Window = &host.display;
  Init_Clock(host.clock);
  // The stage is recreated only when it is not already 800 by 600.
  if (Stage.Width() != 800 || Stage.Height() != 600) Stage.CreateAtSize(800, 600);
}

const char* Outcome() {
  // Before any loop ended, this reports "running" while a loop is entered and "none" otherwise.
  if (Host().ended_after == 0) return Host().in_loop ? "running" : "none";
  // LoopRun is read after Wrap_Up_Loop has settled the end.
  if (LoopRun.ExitWon) return "won";
  if (LoopRun.ExitLost) return "lost";
  return "halted";
}

void Run_Frames(int n, std::ostream& out) {
  FramesHost& host = Host();
  Prepare();
  if (!host.in_loop) {
    Enter_Level_Loop();
    host.in_loop = true;
    host.ended_after = 0;
  }
  for (int frame = 1; frame <= n; ++frame) {
    bool ended = Run_Frame(false);
    // Each frame takes its 25 ms, as a paced frame would.
    host.clock.Advance_Us(25000);
    if (!ended) continue;
    // Wrapping up and clearing in_loop make the next `frames` enter a fresh loop.
    Wrap_Up_Loop();
    host.in_loop = false;
    host.ended_after = frame;
    // For example, `frames 100` that ends on frame 37 prints "loop ended after 37 frames: won".
    out << "loop ended after " << frame << " frames: " << Outcome() << '\n';
    return;
  }
}

int Key_Of(const std::string& name) {
  if (name == "space") return Key_Space;
  // Digits 1 to 4 are passed as their character codes.
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') return name[0];
  // F3, for example, gives Key_F1 + 2.
  if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '4') return Key_F1 + (name[1] - '1');
  Fail("unknown key \"" + name + "\"");
}

void Print_Hand(std::ostream& out) {
  out << "hand Carrying=" << int(Game.Carrying) << " Shape=" << Hand.CarriedShape << " Rotation=" << Hand.CarriedRotation
      << " X=" << Hand.CarriedX << " Y=" << Hand.CarriedY << " DropValid=" << int(Hand.DropValid)
      << " NoRoom=" << int(Cauldron.NoRoom) << " CauldronFrame=" << Cauldron.CauldronFrame
      << " CauldronActive=" << int(Cauldron.CauldronActive) << '\n';
}
}  // namespace

bool Run_Loop_Command(const Words& w, std::ostream& out) {
  const std::string& command = w[0];
  NullDisplay& display = Host().display;
  if (command == "frames") {
    Expect_Count(w, 1, 1);
    Run_Frames(Int_In(w[1], "the frame count", 1, 10000000), out);
  } else if (command == "mouse") {
    Expect_Count(w, 2, 2);
    display.mouse_x = Int_In(w[1], "x", -10000, 10000);
    display.mouse_y = Int_In(w[2], "y", -10000, 10000);
  } else if (command == "click") {
    Expect_Count(w, 1, 1);
    // The button is ORed into pressed_buttons, so a left and a right click before the same frame
    // both count.
    display.pressed_buttons |= Choice_Of(w[1], {"left", "right"}, "button") == 0 ? Button_Left : Button_Right;
  } else if (command == "key") {
    Expect_Count(w, 1, 1);
    Key_Down_In_Game(Key_Of(w[1]));
  } else if (command == "hand") {
    Expect_Count(w, 0, 0);
    Print_Hand(out);
  } else {
    return false;
  }
  return true;
}

void Leave_Frames() {
  Host().in_loop = false;
  Host().ended_after = 0;
}

void Dump_Loop(std::ostream& out) {
  out << "loop Outcome=" << Outcome() << " EndedAfter=" << Host().ended_after << '\n';
}
