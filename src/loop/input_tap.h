// The points where the frame loop takes in what comes from outside the rules:
// the mouse and its buttons, the keys the window handler turned into game
// input, the halts the window asks for (a game button, Esc, focus loss), the
// options a run starts with and the length of the last frame. A recorder
// reads the values at each point; a replay writes them there instead, and the
// loop then reads nothing from the window. Between two points the rules read
// only what the last point left, so a level plays again exactly from these
// values and its start.
#pragma once

#include <cstdint>

enum class TapPoint : std::uint8_t {
  RunStart = 1,    // the loop was entered: the options, the buttons already held, the
                   // halts left (none once the window served them), the Cauldron's sound
  FrameStart = 2,  // the mouse, the buttons, the keys, the last frame's length
  AfterClick = 3,  // a game button was clicked: whether the window halted the loop
  FrameEnd = 4,    // the window's events ran: the halts they asked for
  RunEnd = 5,      // the loop ended (halted, won or lost) and the end was settled
};

struct InputTapHooks {
  // A replay plays: the window's mouse is not read and a game button's click
  // does not reach the window's timer; every value comes from `At`.
  bool replaying = false;
  void (*At)(TapPoint point) = nullptr;
};
extern InputTapHooks Input_Tap;

inline void Tap(TapPoint point) {
  if (Input_Tap.At) Input_Tap.At(point);
}
inline bool Replaying() { return Input_Tap.replaying; }
