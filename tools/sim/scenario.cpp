/*
 * Runs scenario scripts against the game's real global state. Start_Scenario resets the globals
 * and loads the data files. Each script line is split into words and offered in turn to the rules,
 * loop, online and expect handlers, and only when none of them takes it is it matched against the
 * commands here. Helpers report errors by throwing. Run_Scenario catches them line by line: it
 * reports a failed expectation and carries on, but stops at the first ScenarioError.
 */
#include "scenario.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/app_state.h"
#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/generator.h"
#include "game/level_file.h"
#include "game/level_setup.h"
#include "game/levels.h"
#include "game/piece_file.h"
#include "game/rules_options.h"
#include "game/run_tables.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "scenario_dump.h"
#include "scenario_expect.h"
#include "scenario_words.h"
#include "sim_fields.h"
#include "sim_frames.h"
#include "sim_online.h"
#include "sim_rules.h"

namespace {
void Set_Cell(const Words& w) {
  // The words are "cell", the cell, and then one or more Field=value pairs.
  if (w.size() < 3) Fail("cell takes a cell and at least one Field=V");
  // The cell is resolved before any field is read, so a bad cell fails before anything is written.
  BoardCell& cell = Board[Cell_Number(w[1])];
  for (std::size_t i = 2; i < w.size(); ++i) {
    // Fields are applied left to right, so a bad field later on leaves the earlier ones already
    // set.
    auto [name, value] = Assignment(w[i]);
    const CellField* f = Find_Cell_Field(name);
    if (!f) Fail("unknown cell field \"" + name + "\"");
    // Each field entry holds either a number member pointer or a flag member pointer, and the
    // write goes into the chosen cell through that pointer.
    if (f->number) cell.*f->number = Number_Of<std::int32_t>(value, name);
    else cell.*f->flag = Flag_Of(value, name);
  }
}

void Set_State(const Words& w) {
  if (w.size() < 2) Fail("set takes at least one Name=V");
  for (std::size_t i = 1; i < w.size(); ++i) {
    auto [name, value] = Assignment(w[i]);
    const StateValue* v = Find_State(name);
    // Only names that exist and are marked settable can be written; a value that can be dumped is
    // not necessarily settable.
    if (!v || !Settable_State(name)) Fail("\"" + name + "\" cannot be set");
    if (v->number) {
      *v->number = Number_Of<std::int32_t>(value, name);
    } else if (v->flag) {
      *v->flag = Flag_Of(value, name);
    } else {
      // A list needs exactly as many values as its target. For example, a three-entry list given
      // "1,2" fails before anything is copied.
      auto values = List_Of(value, name);
      if (values.size() != v->list.size()) Fail(name + " needs " + std::to_string(v->list.size()) + " values");
      std::copy(values.begin(), values.end(), v->list.begin());
    }
  }
}

// Forgets the level, then lays every cell with content c.
void Fill_Board(std::int32_t c) {
  // The level is cleared before filling so nothing from the previous level remains. Place_Cells
  // runs only after every cell is set.
  Clear_Level();
  // Cells run from 1 to kCellCount, and both Content and Base get c.
  for (int k = 1; k <= kCellCount; ++k) Board[k].Content = Board[k].Base = c;
  Place_Cells();
}

// A class start, a rotation of it and one colour per crystal.
struct PieceWords {
  int shape, rotation;
  std::vector<std::int32_t> colours;
};
PieceWords Piece_Words(const std::string& shape, const std::string& rotation, const std::string& colours) {
  PieceWords p;
  p.shape = Int_In(shape, "the shape", 1, kShapeCount);
  // Only shapes that start a class are accepted, so the rotation is an offset from that start.
  if (Class_Of_Start(p.shape) < 0) Fail("shape " + shape + " does not start a class");
  p.rotation = Int_In(rotation, "the rotation", 0, Rotations_Of(p.shape) - 1);
  p.colours = List_Of(colours, "a colour");
  // BoardShapes is indexed by start plus rotation; for example, start 5 with rotation 2 reads
  // entry 7 for the crystal count.
  int count = BoardShapes[p.shape + p.rotation].CrystalCount;
  if (int(p.colours.size()) != count) Fail("the piece has " + std::to_string(count) + " crystals");
  for (std::int32_t c : p.colours)
    if (c < 1 || c > 7) Fail("a colour must be 1..7");
  return p;
}

void Set_Well(const Words& w) {
  // Counts exclude the command word: well, shape, rotation, colours, and an optional "hidden",
  // which makes w.size() equal to 6.
  Expect_Count(w, 4, 5);
  int well = Int_In(w[1], "the well", 1, kWellCount);
  PieceWords p = Piece_Words(w[2], w[3], w[4]);
  if (w.size() == 6 && w[5] != "hidden") Fail("expected \"hidden\", not \"" + w[5] + "\"");
  WellPiece piece;
  piece.Shape = p.shape;
  piece.Rotation = p.rotation;
  // Colour slots start at 1, so list entry i goes into slot i + 1.
  for (std::size_t i = 0; i < p.colours.size(); ++i) piece.Colour[i + 1] = p.colours[i];
  piece.Hidden = w.size() == 6;
  Centre_In_Well(piece, well, p.shape + p.rotation);
  Wells[well] = piece;
}

void Fits(const Words& w, std::ostream& out) {
  Expect_Count(w, 3, 3);
  // Builds a piece whose crystals sit at the shape's own offsets and prints "fits 1" or "fits 0"
  // from Piece_Fits_Map.
  PieceWords p = Piece_Words(w[1], w[2], w[3]);
  PieceRecord piece;
  piece.Shape = p.shape;
  piece.Rotation = p.rotation;
  piece.Count = std::int32_t(p.colours.size());
  const BoardShape& s = BoardShapes[p.shape + p.rotation];
  for (int i = 1; i <= piece.Count; ++i) {
    piece.Colour[i] = p.colours[std::size_t(i - 1)];
    piece.X[i] = s.CrystalX[i];
    piece.Y[i] = s.CrystalY[i];
  }
  out << "fits " << (Piece_Fits_Map(piece) ? 1 : 0) << '\n';
}

void Dump(const Words& w, std::ostream& out) {
  if (w.size() < 2) Fail("dump what? state, cell K, cells, wells, moves, popups or loop");
  const std::string& what = w[1];
  if (what == "cell") {
    if (w.size() < 3) Fail("dump cell takes one or more cells");
    std::vector<int> cells;
    // Every cell is resolved before anything is printed, so one bad cell prints nothing.
    for (std::size_t i = 2; i < w.size(); ++i) cells.push_back(Cell_Number(w[i]));
    for (int k : cells) Dump_Cell(out, k);
    return;
  }
  // Every other dump takes exactly one word after "dump".
  Expect_Count(w, 1, 1);
  if (what == "state") Dump_State(out);
  else if (what == "cells") Dump_Cells(out);
  else if (what == "wells") Dump_Wells(out);
  else if (what == "moves") Dump_Moves(out);
  else if (what == "popups") Dump_Popups(out);
  else if (what == "loop") Dump_Loop(out);
  else Fail("unknown dump \"" + what + "\"");
}

Words Split(const std::string& line) {
  // Everything from '#' onward is ignored, and the rest is split on whitespace; a line that is
  // blank or only a comment gives no words.
  std::istringstream in(line.substr(0, line.find('#')));
  Words words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}
}  // namespace

void Start_Scenario(const std::string& program_folder) {
  // The globals are value-initialised before the data files are loaded.
  Game = {};
  Board = {};
  Wells = {};
  WellStock = {};
  Reset_App_State();
  Options.ShowHints = RulesOptions.ShowHints = false;
  Options.SoundOn = false;
  // Seeded with 1 so that a script without a seed command still runs the same way every time.
  Randomize(1);
  Load_Pieces(program_folder + "/pieces1.dat", program_folder + "/pieces2.dat");
  Load_Levels(program_folder + "/levels.dat");
  Start_Rules_Scenario();
}

void Run_Scenario_Line(const std::string& line, std::ostream& out) {
  Words w = Split(line);
  // Order matters: a line taken by an earlier handler never reaches the later ones or the commands
  // below. The expect handler is given Run_Scenario_Line so that it can run a line itself.
  if (w.empty() || Run_Rules_Command(w, out) || Run_Loop_Command(w, out) || Run_Online_Command(w, line, out) ||
      Run_Expect_Command(w, Run_Scenario_Line))
    return;
  const std::string& command = w[0];
  if (command == "seed") {
    Expect_Count(w, 1, 1);
    Randomize(Number_Of<std::uint64_t>(w[1], "the seed"));
  } else if (command == "mode") {
    Expect_Count(w, 1, 1);
    Game.GameMode = Choice_Of(w[1], {"adventure", "arcade"}, "mode");
  } else if (command == "difficulty") {
    Expect_Count(w, 1, 1);
    Game.Difficulty = Choice_Of(w[1], {"easy", "normal", "hard"}, "difficulty");
  } else if (command == "hints") {
    Expect_Count(w, 1, 1);
    // Hints are set in both the options and the rules' copy so the two never disagree.
    Options.ShowHints = RulesOptions.ShowHints = On_Off(w[1], "hints");
  } else if (command == "sound") {
    Expect_Count(w, 1, 1);
    Options.SoundOn = On_Off(w[1], "sound");
  } else if (command == "level") {
    Expect_Count(w, 1, 1);
    // The level must lie between 1 and kLevelCount before Reset_Level runs.
    Game.Level = Int_In(w[1], "the level", 1, kLevelCount);
    Reset_Level();
    Leave_Frames();
  } else if (command == "board") {
    Expect_Count(w, 1, 1);
    Fill_Board(Number_Of<std::int32_t>(w[1], "the content"));
    Leave_Frames();
  } else if (command == "cell") {
    Set_Cell(w);
  } else if (command == "set") {
    Set_State(w);
  } else if (command == "well") {
    Set_Well(w);
  } else if (command == "generate") {
    Expect_Count(w, 1, 2);
    int well = Int_In(w[1], "the well", 1, kWellCount);
    // "generate W" or "generate W fit"; any other second word is refused.
    if (w.size() == 3 && w[2] != "fit") Fail("expected \"fit\", not \"" + w[2] + "\"");
    Generate_Piece(well, w.size() == 3);
  } else if (command == "fits") {
    Fits(w, out);
  } else if (command == "dump") {
    Dump(w, out);
  } else {
    Fail("unknown command \"" + command + "\"");
  }
}

int Run_Scenario(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int status = 0;
  // Line numbers start at 1 and count blank and comment lines too, so they match the script file.
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      Run_Scenario_Line(line, out);
    } catch (const ExpectationFailed& e) {
      // `out` is flushed before the report so that dumped output comes before it when both streams
      // go to the same place.
      out.flush();
      err << "line " << number << ": " << e.what() << '\n';
      // The failure is remembered and the following lines still run.
      status = 1;
    } catch (const ScenarioError& e) {
      out.flush();
      err << "line " << number << ": " << e.what() << '\n';
      // A bad line stops the script at once, and status 2 replaces any earlier 1.
      return 2;
    }
  }
  return status;
}
