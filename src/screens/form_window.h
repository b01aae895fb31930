// The game's one window as its screens and dialogs see it: the five timers
// that drive everything after start-up, the front image, the window's enabled
// state, and the few things only the window shell can do (switch full screen,
// load a pointer set). The shell's frmStart is the one implementation; the
// screens reach it through `Form` and never include the shell.
#pragma once

#include "core/surface.h"
#include "platform/display.h"
#include "platform/event_pump.h"

class FormWindow {
 public:
  // The five timers, all disabled at start.
  Timer tmrGame{"tmrGame", 50};
  Timer tmrWait{"tmrWait", 100};
  Timer tmrForm_Buttons{"tmrForm_Buttons", 50};
  Timer tmrForm_Scrollbars{"tmrForm_Scrollbars", 350};
  Timer tmrMusic{"tmrMusic", 50};

  virtual Display& Window_Display() = 0;
  Surface& Window() { return Window_Display().Front(); }

  // The window's enabled state (a disabled window drops input).
  virtual void Set_Enabled(bool on) = 0;
  virtual bool Enabled() const = 0;
  // Lets pending events and due timers run.
  virtual void Do_Events() = 0;
  // Advances the loading indicator at most every 150 ms unless forced.
  virtual void Update_Loading_Game_Status(bool force) = 0;
  // Whether the window reacts to losing and regaining the focus.
  virtual void Set_Activation_Hook(bool installed) = 0;

  // The window unloads once the running handlers have returned, and the
  // program ends.
  virtual void End_Program() = 0;
  virtual bool Quit_Requested() const = 0;

  // Full screen switched by the player; returns whether it switched.
  virtual bool Switch_Full_Screen(bool full_screen) = 0;
  // Loads the pointers of set 1 or 2.
  virtual void Load_Cursor_Set(int set) = 0;
  // Writes the options to the settings store now (atomically, as at
  // shutdown), so a crash or a kill keeps what the player chose.
  virtual void Save_Options() = 0;

 protected:
  ~FormWindow() = default;
};

// The window of the running program (null before it exists).
extern FormWindow* Form;
