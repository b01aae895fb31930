// Test fixtures for the game model: a clean model, the data files built into
// the program folder, and a map filled with one content.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/level_file.h"
#include "game/levels.h"
#include "game/piece_file.h"
#include "game/rule_sounds.h"
#include "game/rules_options.h"
#include "game/run_tables.h"
#include "game/shapes.h"
#include "game/wells.h"

inline std::string Program_Folder_For_Tests() {
  const char* bin = std::getenv("BRIVALE_BIN");
  return bin ? bin : "bin";
}

// Every table of the model back to its start (hints off, no sound asked for),
// then the shipped pieces and levels loaded from the program folder.
inline void Reset_Game_Model(bool load_data = true) {
  Game = {};
  Board = {};
  Levels = {};
  BoardShapes = {};
  WellShapes = {};
  Wells = {};
  WellStock = {};
  ScorePopups = {};
  KnightMoves = {};
  Sparkles = {};
  Hints = {};
  RulesOptions = {};
  RulesOptions.ShowHints = false;
  RuleSounds = {};
  Randomize(1);
  if (!load_data) return;
  std::string folder = Program_Folder_For_Tests();
  Load_Pieces(folder + "/pieces1.dat", folder + "/pieces2.dat");
  Load_Levels(folder + "/levels.dat");
  ASSERT_EQ(BoardShapes[85].CrystalCount, 7) << "the built pieces files are missing from " << folder;
  ASSERT_GT(Levels[36].ShapeClasses, 0) << "the built levels file is missing from " << folder;
}

// Every cell holds `content` (and the same base), placed on the screen.
inline void Fill_Board(std::int32_t content) {
  for (int k = 1; k <= kCellCount; ++k) {
    Board[k] = {};
    Board[k].Content = content;
    Board[k].Base = content;
  }
  Place_Cells();
}
