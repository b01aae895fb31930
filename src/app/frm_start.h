// frmStart: the one window of the game. Its handlers receive the window's
// events (through Do_Events), its five timers drive everything after start-up,
// its Load and Unload handlers are the start-up and shutdown sequences.
#pragma once

#include <string>

#include "core/clock.h"
#include "platform/display.h"
#include "platform/event_pump.h"
#include "platform/settings_store.h"

class frmStart final : public EventSink {
 public:
  frmStart(Display& display, Clock& clock, SettingsStore settings);
  ~frmStart() override;

  // The five timers, all disabled at start.
  Timer tmrGame{"tmrGame", 50};
  Timer tmrWait{"tmrWait", 100};
  Timer tmrForm_Buttons{"tmrForm_Buttons", 50};
  Timer tmrForm_Scrollbars{"tmrForm_Scrollbars", 350};
  Timer tmrMusic{"tmrMusic", 50};

  // Window creation (before the window is shown), Load and Unload handlers.
  void Form_Initialize();
  void Form_Load();
  void Form_Unload();
  // Start-up, then the window's life until a close request, then shutdown.
  // `after_load` runs once start-up has opened the first screen.
  void Run(void (*after_load)() = nullptr);

  void Do_Events();
  // Lets pending events run and puts the current pointer back, as start-up
  // and shutdown do between their steps.
  void Do_Events_And_Cursor();
  void On_Event(const InputEvent& event) override;
  void Paint();

  // The window's enabled state (a disabled window drops input).
  void Set_Enabled(bool on) { pump_.Set_Window_Enabled(on); }
  bool Enabled() const { return pump_.Window_Enabled(); }

  // Advances the loading indicator at most every 150 ms unless forced.
  void Update_Loading_Game_Status(bool force);

  Display& Window_Display() { return display_; }
  Surface& Window() { return display_.Front(); }
  SettingsStore& Settings() { return settings_; }
  bool Quit_Requested() const { return quit_requested_; }
  // The window unloads once the running handlers have returned, and the
  // program ends.
  void End_Program() { quit_requested_ = true; }
  bool Activation_Hook_Installed() const { return activation_hook_; }
  void Set_Activation_Hook(bool installed) { activation_hook_ = installed; }

 private:
  void On_Activation(bool active);
  void Route_Input(const InputEvent& event);

  Display& display_;
  Clock& clock_;
  SettingsStore settings_;
  EventPump pump_;
  bool activation_hook_ = false;
  bool quit_requested_ = false;
  // A press was taken in the window: its release is followed by a click.
  bool press_in_window_ = false;
  double last_loading_step_ms_ = -1e18;
  int loading_frame_ = 0;
};

// The window object of the running program (null before it exists).
extern frmStart* Form;
