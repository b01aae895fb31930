// Test fixture for the program's own dialogs: the toolkit fixture plus a
// window object over a headless display, a private data folder, and every
// piece of program state the dialogs read or change back at its start value.
#pragma once

#include <cstdlib>
#include <memory>

#include "app/frm_start.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "game/game_state.h"
#include "persist/data_folder.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "platform/null_display.h"
#include "screens/dialog_flow.h"
#include "screens/hof_story_screens.h"
#include "screens/how_to_play.h"
#include "screens/player_dialogs.h"
#include "screens/progress_screen.h"
#include "support/dialog_fixture.h"

class AppDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Saved games and the player table go to a private data folder.
    setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    Data_Folders = {};
    Reset_App_State();
    Timing = {};
    OpenDialog.clear();
    RetryUpload = false;
    HowToPlay = {};
    Game = {};
    Progress = {};
    HofScreenTabs = {};
    PlayerTable = {};
    PlayerName.clear();
    PlayerDialogs = {};
    SavedGamePresent = false;
    form_ = std::make_unique<frmStart>(display_, clock_, SettingsStore(folder_ / "Brivale.ini"));
    // The window object fills the toolkit's hooks; these tests watch them.
    Dialog_Host = {};
    Dialog_Host.Window = &window_;
    Dialog_Host.Play_Sound = [](int sample) { Sounds().push_back(sample); };
    Timing.SkipWaits = true;  // no opening animations
  }
  void TearDown() override {
    form_.reset();
    unsetenv("XDG_DATA_HOME");
    Timing = {};
    DialogTest::TearDown();
  }

  NullDisplay display_;
  VirtualClock clock_;
  std::unique_ptr<frmStart> form_;
};
