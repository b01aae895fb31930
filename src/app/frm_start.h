// frmStart: the one window of the game. Its handlers receive the window's
// events (through Do_Events), its five timers drive everything after start-up,
// its Load and Unload handlers are the start-up and shutdown sequences.
#pragma once

#include <string>

#include "core/clock.h"
#include "platform/display.h"
#include "platform/event_pump.h"
#include "platform/settings_store.h"
#include "screens/form_window.h"

class frmStart final : public FormWindow, public EventSink {
 public:
  frmStart(Display& display, Clock& clock, SettingsStore settings);
  ~frmStart() override;

  // Window creation (before the window is shown), Load and Unload handlers.
  void Form_Initialize();
  void Form_Load();
  void Form_Unload();
  // Start-up, then the window's life until a close request, then shutdown.
  // `after_load` runs once start-up has opened the first screen.
  void Run(void (*after_load)() = nullptr);

  void Do_Events() override;
  // Lets pending events run and puts the current pointer back, as start-up
  // and shutdown do between their steps.
  void Do_Events_And_Cursor();
  void On_Event(const InputEvent& event) override;
  void Paint();

  void Set_Enabled(bool on) override { pump_.Set_Window_Enabled(on); }
  bool Enabled() const override { return pump_.Window_Enabled(); }
  void Update_Loading_Game_Status(bool force) override;

  Display& Window_Display() override { return display_; }
  SettingsStore& Settings() { return settings_; }
  bool Quit_Requested() const override { return quit_requested_; }
  void End_Program() override { quit_requested_ = true; }
  bool Activation_Hook_Installed() const { return activation_hook_; }
  void Set_Activation_Hook(bool installed) override { activation_hook_ = installed; }
  bool Switch_Full_Screen(bool full_screen) override;
  void Load_Cursor_Set(int set) override;
  void Save_Options() override;

 private:
  void On_Activation(bool active);
  void Route_Input(const InputEvent& event);
  // Waits, processing events, until the desktop has shown the window (its
  // first expose since `exposed_` was cleared) or `most_ms` have passed.
  void Wait_Until_Shown(double most_ms);
  // The steps of Form_Load, in their order.
  void Enter_Program_Folder();
  void Prepare_Desktop();
  void Show_Black_Window();
  void Check_Desktop_And_Read_Options();
  void Open_Sound();
  void Load_Game_Data();
  void Hold_Loading_Screen();
  void Open_Menu();

  Display& display_;
  Clock& clock_;
  SettingsStore settings_;
  EventPump pump_;
  bool activation_hook_ = false;
  bool quit_requested_ = false;
  // A press was taken in the window: its release is followed by a click.
  bool press_in_window_ = false;
  bool exposed_ = false;  // an expose came since the window was last shown
  double last_loading_step_ms_ = -1e18;
  int loading_frame_ = 0;
  double loading_start_ms_ = 0;   // when the loading screen appeared
  Rect version_label_area_{};     // where the version label stands while loading
};
