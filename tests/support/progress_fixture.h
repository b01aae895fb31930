// Test fixture for the screens after start-up: the whole program started
// headless (null display, virtual clock, the pictures and data of the build's
// program folder), ready to open any screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/app_state.h"
#include "app/frm_start.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "support/bmp_fixture.h"
#include "support/game_fixture.h"

class StartedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Game_Model(false);
    Reset_App_State();
    Options.ShowHints = false;
    Timing = {};
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    Data_Folders = {};
    ProgramFolder = Program_Folder_For_Tests();
    std::string settings = "[Options]\nFull Screen=False\n";
    Write_Bytes(home / "Brivale.ini", std::vector<std::uint8_t>(settings.begin(), settings.end()));
    form = std::make_unique<frmStart>(display, clock, SettingsStore(home / "Brivale.ini"));
    form->Form_Initialize();
    form->Form_Load();
    Options.SoundOn = Options.MusicOn = false;
  }
  void TearDown() override {
    form.reset();
    unsetenv("XDG_DATA_HOME");
    Timing = {};
  }
  // Lets the program run for `ms` of virtual time.
  void Run_For(int ms) {
    for (int i = 0; i < ms; ++i) {
      clock.Advance_Us(1000);
      form->Do_Events();
    }
  }

  TempFolder home;
  NullDisplay display;
  VirtualClock clock;
  std::unique_ptr<frmStart> form;
};
