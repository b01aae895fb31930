// Shutdown: the Unload handler, in its order.
#include "app/display_mode.h"
#include "app/frm_start.h"
#include "app/pointers.h"
#include "audio/audio_library.h"
#include "core/app_state.h"
#include "persist/hall_of_fame.h"
#include "persist/options.h"
#include "replay/replay_store.h"

void frmStart::Save_Options() {
  Write_Options(settings_);
  settings_.Save();
}

void frmStart::Form_Unload() {
  // 1. The local Hall of Fame, and the replays still being written.
  Save_Hall_Of_Fame();
  Finish_Replay_Files();
  // 2. All sound output stops and the audio library is freed.
  Do_Events_And_Cursor();
  if (Options.SoundAvailable) Audio_Free();
  Do_Events_And_Cursor();

  // 3.-5. Hooks and pointers.
  activation_hook_ = false;
  Free_Cursors();

  // 6.-7. Give the desktop back.
  Unload_Backdrop();
  Restore_Desktop(display_);
  for (int i = 0; i < 3; ++i) Do_Events();

  // 8. The options, in their fixed order.
  Save_Options();

  // 9. Away with the window.
  for (int i = 0; i < 3; ++i) Do_Events();
  display_.Hide_Window();
  for (int i = 0; i < 3; ++i) Do_Events();
}
