// The state the game loop keeps between frames: what the mouse and the keys
// asked for, and the values that live for one run of the frame loop (reset
// each time the loop is entered).
#pragma once

#include <cstdint>

// The player's input as the frame loop reads it. The keyboard handler of the
// window may also set RightClick and KeyWell.
struct GameInputState {
  std::int32_t MouseX = 0, MouseY = 0;  // window pixels, read every frame
  bool LeftClick = false;               // the button went down since the last frame
  bool RightClick = false;
  std::int32_t KeyWell = 0;             // well 1..4 chosen with the keyboard, 0 none
  bool CursorHidden = false;            // the loop draws the pointer itself
};
extern GameInputState GameInput;

struct LoopRunState {
  std::int32_t FrameInSecond = 1;  // 1..40
  double FrameStart = 0;           // milliseconds
  bool LeftWasDown = false, RightWasDown = false;
  // The pointer drawn by the loop, and where (the saved area under it is the
  // pointer background picture).
  bool CursorDrawn = false;
  std::int32_t CursorX = 0, CursorY = 0;
  // The loop ends when one of these is set.
  bool ExitHalt = false, ExitWon = false, ExitLost = false;
  bool BoardCalm = false;
  // The knights panel's frame counter and the score display's redraw flag.
  std::int32_t PanelFrame = 0;
  bool ScoreChanged = false;
  // The Cauldron's boiling sound still played when the loop was entered: the
  // one thing the sound tells the rules, so it is read once, as an input.
  bool CauldronSounding = false;
  // Esc was pressed: the next frame takes it as a click of the Pause button.
  // A key left over when the loop ends is forgotten with the run.
  bool PauseKey = false;
};
extern LoopRunState LoopRun;

// Forgets the values of the last run (done when the loop is entered).
void Reset_Loop_Run();
