// What happens when the program loses or regains the focus: a full screen
// taken over from the desktop gives it back while the program is away, the
// sound pauses, and the running level or progress map halts until it returns.
#include "app/activation.h"

#include "app/display_mode.h"
#include "app/frm_start.h"
#include "app/pointers.h"
#include "audio/music_flow.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_windows.h"
#include "gfx/stage.h"
#include "loop/map_drawing.h"
#include "screens/dialog_flow.h"

void Deactivate() {
  Form->Set_Activation_Hook(false);
  if (Flags.StageShown) Blit(Form->Window(), 0, 0, Stage.Picture());
  if (Options.SoundAvailable) Pause_All_Audio();
  DisplayMode.FullScreenBeforeDeactivate = Options.FullScreen;
  Display& display = Form->Window_Display();
  if ((DisplayMode.ResolutionChanged && Options.FullScreen) || DisplayMode.DepthChanged) {
    display.Minimise_Window();
    Options.FullScreen = false;
    Unload_Backdrop();
    Apply_Display_Mode(display);
  }
  Flags.DeactivationPending = true;
  Timing.SkipWaits = true;
  Flags.HaltRequest = true;
  Form->tmrWait.Set_Enabled(true);
}

void Activate() {
  Form->Set_Activation_Hook(false);
  Display& display = Form->Window_Display();
  if ((DisplayMode.FullScreenBeforeDeactivate && DisplayMode.ResolutionChanged) || DisplayMode.DepthChanged) {
    display.Restore_Window();
    display.Place_Window(Environment.WindowOffsetX, Environment.WindowOffsetY);
    Options.FullScreen = true;
    Unload_Backdrop();
    Apply_Display_Mode(display);
  }
  display.Place_Window(Environment.WindowOffsetX, Environment.WindowOffsetY);
  display.Show_Window();
  if (Flags.StageShown) Blit(Form->Window(), 0, 0, Stage.Picture());
  if (Flags.GameScreen && !Flags.GamePaused) {
    // The pause notice goes; the level waits for the dialog that is still
    // open, or shows its map again and runs on.
    Hide_Pause_Notice();
    if (!Any_Dialog_Active() && Flags.LevelRunning && !Flags.InGameHelpShown) {
      Form->Set_Enabled(false);
      Draw_Map(true);
      Form->Set_Enabled(true);
    }
    Form->tmrForm_Buttons.Set_Enabled(Flags.SavedButtonsTimer);
    Form->tmrForm_Scrollbars.Set_Enabled(Flags.SavedScrollbarsTimer);
    if (!Any_Dialog_Active() && Flags.LevelRunning) Form->tmrGame.Set_Enabled(true);
  }
  if (Flags.ProgressScreen && Flags.ProgressRunning && !Any_Dialog_Active()) Form->tmrGame.Set_Enabled(true);
  Resume_All_Audio();
  Form->Set_Activation_Hook(true);
  if (Options.CustomCursors) Apply_Current_Cursor();
}
