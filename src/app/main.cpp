// The game's entry point: the real window, the real clock, the user's settings.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/data_location.h"
#include "app/frm_start.h"
#include "app/startup_trace.h"
#include "audio/audio_library.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/dialog_windows.h"
#include "persist/data_folder.h"
#include "persist/options.h"
#include "platform/files.h"
#include "platform/real_clock.h"
#include "screens/replay_watch.h"

namespace {
// The replay named on the command line (an absolute path: start-up makes the
// program folder the current one).
std::string CommandLineReplay;

// Once the menu is up (and a message over it, such as a missing sound card,
// has been answered), the replay plays; the menu follows.
void Watch_Command_Line_Replay() {
  if (!Form) return;
  while (Any_Dialog_Active() && !Form->Quit_Requested()) Wait(50, true);
  if (Form->Quit_Requested()) return;
  Watch_Replay({CommandLineReplay, 0, "", WatchReturn::Menu});
}
}  // namespace

int main(int argc, char** argv) {
  Startup_Milestone("main");
  CommandLine line = Parse_Command_Line(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(Usage_Text().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(Version_Text().c_str(), stdout);
      return 0;
    case CommandLine::Action::Refuse:
      std::fprintf(stderr, "%s\n", line.refusal.c_str());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  FullScreenThisRun = line.full_screen;
  if (!line.replay.empty()) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(line.replay, error);
    CommandLineReplay = error ? line.replay : path.string();
  }
  if (!Locate_Program_Folder("brivale")) return 1;
  SettingsStore settings(Settings_Path(kSettingsApplication));
  settings.Load();
  auto display = Create_Sdl_Display(kSettingsApplication, Read_Window_Scale_Setting(settings));
  if (!display) {
    std::fprintf(stderr, "Brivale: no display could be opened.\n");
    return 1;
  }
  Startup_Milestone("display-opened");
  AudioLibrary.Make_Device = Create_Sdl_Audio_Device;
  frmStart form(*display, Real_Clock(), std::move(settings));
  form.Run(CommandLineReplay.empty() ? nullptr : Watch_Command_Line_Replay);
  return 0;
}
