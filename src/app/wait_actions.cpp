/*
 * Runs a deferred screen-button action, or the pause after a deactivation, from the tmrWait tick
 * once no Wait is running. The first tick disables input, stops the dialog timers and raises
 * SkipWaits and HaltRequest, so running waits end early. Later ticks return while WaitDepth is
 * above zero; then the flags are cleared and either the pause or the action runs.
 */
#include "app/wait_actions.h"

#include "app/frm_start.h"
#include "app/pointers.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "gfx/resources.h"
#include "loop/map_drawing.h"
#include "screens/dialog_flow.h"
#include "screens/screen_actions.h"

namespace {
// The enabled states go into Flags before both timers are stopped.
void Save_And_Stop_Dialog_Timers() {
  Flags.SavedButtonsTimer = Form->tmrForm_Buttons.Enabled();
  Flags.SavedScrollbarsTimer = Form->tmrForm_Scrollbars.Enabled();
  Form->tmrForm_Buttons.Set_Enabled(false);
  Form->tmrForm_Scrollbars.Set_Enabled(false);
}
}  // namespace

void Pause_On_Deactivation() {
  if (Flags.GameScreen && !Flags.GamePaused) {
    Save_And_Stop_Dialog_Timers();
    // The map is cleared only when no dialog sprite is active and in-game help is not shown.
    if (!Resources.DialogSprites[0].active && !Flags.InGameHelpShown) Clear_Map(true);
    Show_Pause_Notice(true);
  }
  Flags.DeactivationPending = false;
  Form->Set_Enabled(true);
  Form->Set_Activation_Hook(true);
}

void tmrWait_Tick() {
  if (!Form) return;
  Apply_Current_Cursor();
  // Input stops and everything that waits is cut short while the action runs.
  if (!Flags.DeactivationPending && Form->Enabled()) {
    Form->Set_Enabled(false);
    Save_And_Stop_Dialog_Timers();
    Timing.SkipWaits = true;
    Flags.HaltRequest = true;
  }
  if (Timing.WaitDepth > 0) return;  // a wait is still running: again in 100 ms
  Form->tmrWait.Set_Enabled(false);
  // SkipWaits stays raised once a quit has been requested, so later waits keep being cut short.
  if (!Form->Quit_Requested()) Timing.SkipWaits = false;
  Flags.HaltRequest = false;
  if (Flags.DeactivationPending) {
    Pause_On_Deactivation();
    return;
  }
  Screen_Button_Action();
  Form->Set_Enabled(true);
}
