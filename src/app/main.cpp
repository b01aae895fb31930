// The game's entry point: the real window, the real clock, the user's settings.
#include <cstdio>

#include "app/frm_start.h"
#include "audio/audio_library.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "persist/data_folder.h"
#include "persist/options.h"
#include "platform/files.h"
#include "platform/real_clock.h"

int main() {
  ProgramFolder = Executable_Folder();
  auto display = Create_Sdl_Display(kSettingsApplication);
  if (!display) {
    std::fprintf(stderr, "Brivale: no display could be opened.\n");
    return 1;
  }
  AudioLibrary.Make_Device = Create_Sdl_Audio_Device;
  frmStart form(*display, Real_Clock(), SettingsStore(Settings_Path(kSettingsApplication)));
  form.Run();
  return 0;
}
