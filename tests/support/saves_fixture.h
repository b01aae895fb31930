// A program folder of its own for the players' files: version code 10 keeps
// the data beside the program (saved/ and hof.dat), so every test starts from
// an empty folder and fresh tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/program_folder.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/wells.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "support/bmp_fixture.h"
#include "support/byte_image.h"

class SavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Folders = {};
    Data_Folders.WindowsVersion = 10;
    ProgramFolder = program_.Path();
    ASSERT_TRUE(Create_Folder(program_ / "saved"));
    Game = {};
    Board = {};
    Wells = {};
    WellStock = {};
    Hints = {};
    PlayerTable = {};
    PlayerName.clear();
    HallOfFame = {};
    LevelRecords = {};
    SavedGamePresent = false;
  }
  void TearDown() override { Data_Folders = {}; }

  std::string Saved(const std::string& name) const { return program_ / ("saved/" + name); }
  std::string Hof() const { return program_ / "hof.dat"; }

  TempFolder program_;
};
