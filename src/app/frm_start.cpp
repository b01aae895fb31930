#include "app/frm_start.h"

#include "app/activation.h"
#include "app/full_screen_switch.h"
#include "app/input_hooks.h"
#include "app/input_routing.h"
#include "app/pointers.h"
#include "app/screen_keys.h"
#include "app/wait_actions.h"
#include "audio/music_flow.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/scroll_bars.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "loop/game_tick.h"
#include "loop/loop_host.h"
#include "screens/dialog_flow.h"
#include "screens/replay_watch.h"
#include "screens/screen_flow.h"

namespace {
constexpr double kMainLoopIdleMs = 4;

void Process_Events_Hook() {
  if (Form) Form->Do_Events();
}
void Present_Hook() {
  if (Form) Form->Window_Display().Present();
}
void Stage_Shown_Hook(bool shown) { Flags.StageShown = shown; }

// What the game loop asks of the window.
void Loop_Window_Enabled(bool on) {
  if (Form) Form->Set_Enabled(on);
}
void Loop_Stop_tmrGame() {
  if (Form) Form->tmrGame.Set_Enabled(false);
}
void Loop_Run_tmrWait() {
  if (!Form) return;
  Form->tmrWait.Set_Enabled(true);
  Form->tmrWait.Handler();
}
bool Loop_Music_Fade_Running() { return Form && Form->tmrMusic.Enabled(); }
}  // namespace

frmStart::frmStart(Display& display, Clock& clock, SettingsStore settings)
    : display_(display), clock_(clock), settings_(std::move(settings)), pump_(display, *this) {
  Form = this;
  for (Timer* t : {&tmrGame, &tmrWait, &tmrForm_Buttons, &tmrForm_Scrollbars, &tmrMusic}) pump_.Add_Timer(*t);
  tmrWait.Handler = tmrWait_Tick;
  tmrGame.Handler = tmrGame_Timer;
  tmrForm_Buttons.Handler = tmrForm_Buttons_Timer;
  Loop_Host = {&display_, Loop_Window_Enabled, Loop_Stop_tmrGame, Loop_Run_tmrWait, Loop_Music_Fade_Running};
  // The fade counts the window as visible while the application is active.
  tmrMusic.Handler = [this] { tmrMusic_Timer(tmrMusic, !Flags.AppInactive); };
  tmrForm_Scrollbars.Handler = tmrForm_Scrollbars_Timer;
  Fill_Host_Hooks(display_);
  Init_Clock(clock_);
  Timing.Process_Events = Process_Events_Hook;
  Timing.Apply_Cursor = Apply_Current_Cursor;
  Transition_Hooks.Busy_Pointer = Busy_Pointer;
  Transition_Hooks.Arrow_Pointer = Arrow_Pointer;
  Transition_Hooks.Set_Stage_Shown = Stage_Shown_Hook;
  Transition_Hooks.Present = Present_Hook;
}

frmStart::~frmStart() {
  if (Form == this) Form = nullptr;
  Timing.Process_Events = nullptr;
  Loop_Host = {};
  Clear_Host_Hooks();
  Timing.Apply_Cursor = nullptr;
  Transition_Hooks = {};
}

void frmStart::Do_Events() { pump_.Do_Events(); }

bool frmStart::Switch_Full_Screen(bool full_screen) { return ::Switch_Full_Screen(full_screen); }

void frmStart::Load_Cursor_Set(int set) { ::Load_Cursor_Set(set); }

void frmStart::Do_Events_And_Cursor() {
  Do_Events();
  Apply_Current_Cursor();
}

void frmStart::On_Event(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Activated: On_Activation(true); break;
    case InputEvent::Deactivated: On_Activation(false); break;
    case InputEvent::Expose:
      exposed_ = true;
      Paint();
      break;
    case InputEvent::CloseRequest:
      // Everything that waits ends at once; the main loop then unloads.
      quit_requested_ = true;
      Timing.SkipWaits = true;
      Flags.HaltRequest = true;
      break;
    default: Route_Input(event); break;
  }
}

void frmStart::Route_Input(const InputEvent& event) {
  // All input handlers return at once while the application is inactive or
  // a help bubble is on the board; full screen is the window's own, and its
  // keys pass under a bubble too.
  if (Flags.AppInactive) return;
  if (Watching_Replay()) {
    // The watching screen's controls and keys; full screen is the window's.
    if (event.kind == InputEvent::KeyDown && Is_Full_Screen_Key(event)) Form_KeyDown(event);
    else Watch_Input(event);
    return;
  }
  if (Flags.InGameHelpShown && !(event.kind == InputEvent::KeyDown && Is_Full_Screen_Key(event))) return;
  switch (event.kind) {
    case InputEvent::MouseDown:
      // The second press of a double click is a double click, not a press,
      // and its release is no click.
      press_in_window_ = event.clicks < 2 || event.clicks % 2 == 1;
      if (press_in_window_) Form_MouseDown(event);
      else Form_DblClick(event);
      break;
    case InputEvent::MouseMove: Form_MouseMove(event); break;
    case InputEvent::MouseUp:
      Form_MouseUp(event);
      if (press_in_window_) {
        press_in_window_ = false;
        Form_Click();
      }
      break;
    case InputEvent::KeyDown: Form_KeyDown(event); break;
    case InputEvent::Character: Form_KeyPress(event.ch); break;
    default: break;
  }
}

void frmStart::Paint() {
  if (Flags.StageShown) Blit(Window(), 0, 0, Stage.Picture());
}

void frmStart::On_Activation(bool active) {
  if (!activation_hook_ || Flags.Loading) return;
  if (active && Flags.AppInactive) {
    Flags.AppInactive = false;
    if (Watching_Replay()) Watch_Focus(true);
    else Activate();
  } else if (!active && !Flags.AppInactive) {
    Flags.AppInactive = true;
    if (Watching_Replay()) Watch_Focus(false);
    else Deactivate();
  }
}

void frmStart::Run(void (*after_load)()) {
  Form_Initialize();
  Form_Load();
  if (after_load) after_load();
  while (!quit_requested_) {
    Do_Events();
    // Between turns the real clock sleeps a few milliseconds: input and the
    // 50 ms timers are served in time without keeping a core busy.
    clock_.Idle(kMainLoopIdleMs);
  }
  Form_Unload();
}
