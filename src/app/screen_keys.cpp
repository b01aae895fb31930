/*
 * Handles the full-screen keys and the Esc key on screens without a dialog. On the game screen,
 * Esc only asks the loop to pause. On the other screens, Esc presses the screen's back button,
 * which tmrWait then handles at once.
 */
#include "app/screen_keys.h"

#include "app/frm_start.h"
#include "app/full_screen_switch.h"
#include "core/app_state.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "loop/loop_state.h"
#include "screens/hof_story_screens.h"
#include "screens/options_dialog.h"
#include "screens/progress_screen.h"

bool Is_Full_Screen_Key(const InputEvent& event) {
  // Enter counts as a full-screen key only when Alt is held.
  return event.key == Key_F11 || (event.key == Key_Return && (event.modifiers & Mod_Alt));
}

void Full_Screen_Key() {
  // The box is shown only when the switch actually happened.
  if (Switch_Full_Screen(!Options.FullScreen)) Show_Full_Screen_Box();
}

int Escape_Screen_Button() {
  if (Flags.ProgressScreen) return Progress_Menu_Button();
  if (Flags.HofScreen) return kHofBack;
  if (Flags.StoryScreen) return kStoryBack;
  // -1 means this screen has no button for Esc.
  return -1;
}

void Escape_On_Screen() {
  if (Flags.GameScreen) {
    // Esc on the game screen pauses only while a level runs under the game tick; otherwise it does
    // nothing.
    if (Flags.LevelRunning && Game.TickActive) LoopRun.PauseKey = true;
    return;
  }
  const int b = Escape_Screen_Button();
  if (b < 0 || !Form) return;
  ButtonRecord& button = ScreenControls.ScreenButtons[std::size_t(b)];
  // A hidden or disabled back button ignores Esc.
  if (!button.visible || button.disabled) return;
  button.clicked = true;
  Form->tmrWait.Set_Enabled(true);
  Form->tmrWait.Handler();
}
