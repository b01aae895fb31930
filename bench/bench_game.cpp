// Costs of the game model: the fit test in its worst common case and the
// level set-up. Prints microseconds per call.
#include <chrono>
#include <cstdio>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/generator.h"
#include "game/level_file.h"
#include "game/level_setup.h"
#include "game/piece_file.h"
#include "game/shapes.h"

namespace {
template <class F>
double Microseconds_Per_Call(int calls, F f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) f();
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / calls;
}

// Crystals everywhere but three zigzag rows of free hexes across the map:
// no vertical pair of free hexes, so a seven-crystal flower fits nowhere,
// while every one of its crystals finds many accepting cells to try.
void Nearly_Full_Map() {
  for (int k = 1; k <= kCellCount; ++k) {
    int row = Row_Of(k);
    Board[k] = {};
    Board[k].Content = (row == 2 || row == 7 || row == 12) ? kEmptyHex : 3;
  }
  Place_Cells();
}
}  // namespace

int main() {
  std::string folder = BRIVALE_BIN_DIR;
  Load_Pieces(folder + "/pieces1.dat", folder + "/pieces2.dat");
  Load_Levels(folder + "/levels.dat");
  if (BoardShapes[80].CrystalCount != 7) {
    std::fprintf(stderr, "the piece files are missing from %s\n", folder.c_str());
    return 1;
  }
  Randomize(1);
  Game.Level = 12;
  Nearly_Full_Map();

  PieceRecord flower;
  flower.Shape = ShapeClassStart[14];
  flower.Count = 7;
  for (int i = 1; i <= 7; ++i) flower.Colour[i] = 1;
  int fits = 0;
  double fit_us = Microseconds_Per_Call(20000, [&] { fits += Piece_Fits_Map(flower); });
  if (fits != 0) std::fprintf(stderr, "the flower was expected to fit nowhere\n");
  std::printf("Piece_Fits_Map, 7-crystal piece that fits nowhere on a nearly full map: %.2f us (target < 50 us)\n",
              fit_us);

  double reset_us = Microseconds_Per_Call(20000, [] { Reset_Level(); });
  std::printf("Reset_Level, level 12: %.2f us (target < 100 us)\n", reset_us);
  return 0;
}
