// brivale-play: starts the real game window and, once start-up has opened the
// menu, goes straight to the chosen level of a new game.
//   brivale-play [LEVEL] [--mode adventure|arcade] [--difficulty easy|normal|hard] [--seed N]
#include <cstdio>
#include <utility>

#include "app/data_location.h"
#include "app/frm_start.h"
#include "audio/audio_library.h"
#include "common/conventions.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "persist/data_folder.h"
#include "persist/options.h"
#include "platform/files.h"
#include "platform/real_clock.h"
#include "play_options.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "replay/replay_recorder.h"
#include "screens/level_screen.h"
#include "screens/sound_card_dialog.h"

namespace {
PlayOptions g_options;

// A new game at the chosen level: three lives, no points yet.
void Open_Chosen_Level() {
  // Start-up's message over the menu (no sound device) is not left over the level.
  if (OpenDialog == "no sound card") {
    std::fprintf(stderr, "brivale-play: %s\n", kNoSoundCardMessage);
    Close_Answered_Dialog(0);
    OpenDialog.clear();
  }
  Game.Level = g_options.level;
  Game.GameMode = g_options.mode;
  Game.Difficulty = g_options.difficulty;
  Game.Score = Game.LevelScore = Game.PendingPoints = 0;
  Game.Lives = 3;
  Game.LevelFailed = Game.RetryLevel = Game.LevelWon = false;
  // The hint texts of the difficulty, as a game in memory always has them
  // (a saved record read back, and so a replay's re-run, restores them);
  // none is due, so the level shows no hints.
  Restore_Hint_Texts(Game.Difficulty);
  if (g_options.seed) Choose_Next_Level_Seed(*g_options.seed);
  Flags.MenuScreen = false;
  Start_New_Level();
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = Read_Play_Options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "brivale-play: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(Play_Usage_Text().c_str(), stdout);
    return 0;
  }
  g_options = *options;
  if (!Locate_Program_Folder("brivale-play")) return 1;
  SettingsStore settings(Settings_Path(kSettingsApplication));
  settings.Load();
  auto display = Create_Sdl_Display(kSettingsApplication, Read_Window_Scale_Setting(settings));
  if (!display) {
    std::fprintf(stderr, "brivale-play: no display could be opened.\n");
    return 1;
  }
  AudioLibrary.Make_Device = Create_Sdl_Audio_Device;
  frmStart form(*display, Real_Clock(), std::move(settings));
  form.Run(Open_Chosen_Level);
  return 0;
}
