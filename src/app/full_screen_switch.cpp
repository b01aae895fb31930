/*
 * Carries the player's full-screen switch through the window object, refusing when no window
 * exists or the resolution cannot change.
 */
#include "app/full_screen_switch.h"

#include "core/app_state.h"
#include "app/display_mode.h"
#include "app/frm_start.h"

bool Switch_Full_Screen(bool full_screen) {
  if (!Form || !DisplayMode.ResolutionChangeAvailable || full_screen == Options.FullScreen) return false;
  Form->Set_Activation_Hook(false);
  Toggle_Full_Screen(Form->Window_Display(), full_screen);
  Form->Set_Activation_Hook(true);
  return true;
}
