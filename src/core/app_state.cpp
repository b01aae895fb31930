/*
 * Defines each state struct's one instance; Reset_App_State restores all five to their defaults.
 */
#include "core/app_state.h"

OptionsState Options;
EnvironmentState Environment;
ScreenFlagsState Flags;
CursorState Cursors;
DisplayModeState DisplayMode;

void Reset_App_State() {
  Options = {};
  Environment = {};
  Flags = {};
  Cursors = {};
  DisplayMode = {};
}
