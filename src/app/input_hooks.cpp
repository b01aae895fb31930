/*
 * Connects the dialog toolkit, the scroll bars and the game's sound requests to the window through
 * free functions. Each function that touches the window checks Form first, so a call after the
 * window is gone does nothing. The volume bars act only when sound is available.
 */
#include "app/input_hooks.h"

#include "core/app_state.h"
#include "app/frm_start.h"
#include "app/pointers.h"
#include "audio/sample_table.h"
#include "audio/volume_controls.h"
#include "common/conventions.h"
#include "dialogs/dialog_host.h"
#include "dialogs/scroll_bars.h"
#include "game/rule_sounds.h"
#include "loop/sound_player.h"


namespace {
void Effect(int sample) { Play_Sound(sample); }

std::string Clipboard() { return Form ? Form->Window_Display().Clipboard_Text() : std::string(); }

void Present() {
  if (Form) Form->Window_Display().Present();
}

// The interval is set before the timer is enabled, so the first tick already uses the new period.
void Scrollbar_Timer(bool enabled, int interval_ms) {
  if (!Form) return;
  Form->tmrForm_Scrollbars.Set_Interval(interval_ms);
  Form->tmrForm_Scrollbars.Set_Enabled(enabled);
}

// Bar 0 is the sound volume, bar 1 the music volume; both only with sound.
void Bar_Value(int bar, float value) {
  if (!Options.SoundAvailable) return;
  // Int rounds the bar's float value to a whole number before it reaches the volume code.
  int whole = int(Int(value));
  if (bar == 0) Sound_Bar_Value(whole);
  else if (bar == 1) Music_Bar_Value(whole, Flags.GameScreen, MusicPlaying);
}

void Bar_Pressed(int bar, float value) {
  // Only the sound bar reacts to a press; a press on the music bar does nothing here.
  if (bar == 0 && Options.SoundAvailable) Sound_Bar_Press(int(Int(value)));
}

void Bars_Released() {
  if (Options.SoundAvailable) Sound_Bar_Release();
}
}  // namespace

void Fill_Host_Hooks(Display& display) {
  Dialog_Host.Window = &display.Front();
  Dialog_Host.Play_Sound = Effect;
  RuleSounds.Player = Play_Sound_Requests;
  Dialog_Host.Arrow_Pointer = Arrow_Pointer;
  Dialog_Host.Text_Pointer = Text_Pointer;
  Dialog_Host.Clipboard_Text = Clipboard;
  Dialog_Host.Present = Present;
  Scrollbar_Hooks.Set_Timer = Scrollbar_Timer;
  Scrollbar_Hooks.Value_Changed = Bar_Value;
  Scrollbar_Hooks.Pressed = Bar_Pressed;
  Scrollbar_Hooks.Released = Bars_Released;
}

void Clear_Host_Hooks() {
  // Resetting the hook tables to empty leaves no pointer into the window that is going away.
  Dialog_Host = {};
  Scrollbar_Hooks = {};
  RuleSounds.Player = nullptr;
}
