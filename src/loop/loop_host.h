// What the game loop needs from the window that hosts it. The window object
// fills these in when it is created; headless runs (the scenario runner, the
// tests) leave the hooks they do not need empty, and an empty hook does
// nothing.
#pragma once

class Display;

struct LoopHostHooks {
  Display* Window = nullptr;                   // the front image, the mouse, the pointers
  void (*Set_Window_Enabled)(bool) = nullptr;  // a disabled window drops input
  void (*Stop_tmrGame)() = nullptr;
  void (*Run_tmrWait)() = nullptr;             // enables tmrWait and runs its handler once
  bool (*Music_Fade_Running)() = nullptr;      // tmrMusic is fading back to the menu tune
  // The progress map's animation, run by tmrGame on the progress screen.
  void (*Show_Progress)() = nullptr;
  // The in-game help: choosing a hint to show (once a frame) and serving the
  // close button of the bubble that is up.
  void (*Select_Hint)() = nullptr;
  void (*Serve_Hint_Bubble)() = nullptr;
};
extern LoopHostHooks Loop_Host;

// Calls that skip an empty hook.
void Host_Set_Window_Enabled(bool on);
void Host_Stop_tmrGame();
void Host_Run_tmrWait();
bool Host_Music_Fade_Running();
// Window events once (through the clock's event hook of the timing module).
void Host_Do_Events();
