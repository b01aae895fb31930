/*
 * Turns the watching screen's keys and typed characters into WatchCommand values. WatchControls
 * folds those commands into the speed, pause, next-level and stop state, which the viewer reads
 * between frames.
 */
#include "replay/watch_controls.h"

#include "platform/display.h"

WatchCommand Watch_Key_Command(int key) {
  switch (key) {
    case Key_Escape: return WatchCommand::Stop;
    case Key_Space: return WatchCommand::Pause;
    case '1': return WatchCommand::Speed1;
    case '2': return WatchCommand::Speed2;
    case '4': return WatchCommand::Speed4;
    case '8': return WatchCommand::Speed8;
    case 'N': return WatchCommand::Next;
    default: return WatchCommand::None;
  }
}

WatchCommand Watch_Character_Command(unsigned char ch) {
  if (ch == '+') return WatchCommand::Faster;
  if (ch == '-') return WatchCommand::Slower;
  return WatchCommand::None;
}

void WatchControls::Apply(WatchCommand command) {
  switch (command) {
    case WatchCommand::None: break;
    case WatchCommand::Speed1: speed_ = 1; break;
    case WatchCommand::Speed2: speed_ = 2; break;
    case WatchCommand::Speed4: speed_ = 4; break;
    case WatchCommand::Speed8: speed_ = 8; break;
    case WatchCommand::Faster:
      // Faster doubles and Slower halves, both within 1..8, so the speed stays a power of two: 2
      // goes to 4, 8 stays 8, and 1 stays 1 on Slower.
      if (speed_ < 8) speed_ *= 2;
      break;
    case WatchCommand::Slower:
      if (speed_ > 1) speed_ /= 2;
      break;
    // Pause toggles, so one key both pauses and goes on.
    case WatchCommand::Pause: paused_ = !paused_; break;
    case WatchCommand::Next: next_ = true; break;
    case WatchCommand::Stop: stopped_ = true; break;
  }
}

// Reading clears the request, so one N press moves on at most one level, however often the viewer
// polls.
bool WatchControls::Take_Next() {
  const bool asked = next_;
  next_ = false;
  return asked;
}
