/*
 * Holds the one hook table the window fills in, with wrappers that call a hook only when it is
 * set.
 */
#include "loop/loop_host.h"

#include "core/timing.h"

LoopHostHooks Loop_Host;

void Host_Set_Window_Enabled(bool on) {
  if (Loop_Host.Set_Window_Enabled) Loop_Host.Set_Window_Enabled(on);
}
void Host_Stop_tmrGame() {
  if (Loop_Host.Stop_tmrGame) Loop_Host.Stop_tmrGame();
}
void Host_Run_tmrWait() {
  if (Loop_Host.Run_tmrWait) Loop_Host.Run_tmrWait();
}
// An unset hook reads as no fade running.
bool Host_Music_Fade_Running() { return Loop_Host.Music_Fade_Running && Loop_Host.Music_Fade_Running(); }
void Host_Do_Events() {
  if (Timing.Process_Events) Timing.Process_Events();
}
