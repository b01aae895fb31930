// The readable source of the crystal pieces: the two picture scales and the
// rotation-0 drawing of each of the 15 classes. The compiler turns it into
// the 85 shapes at both scales.
#pragma once

#include <string>
#include <vector>

#include "game/piece_file.h"
#include "lattice.h"
#include "source_error.h"

struct PictureScale {
  int cell_width = 0, cell_height = 0;  // picture of one crystal
  int column_step = 0, half_row_step = 0;
};

struct PieceSource {
  PictureScale board, well;
  int well_width = 0, well_height = 0;           // wells 1..3
  int small_well_width = 0, small_well_height = 0;  // well 4, single crystal only
  // Classes 0..14: crystals 1..N of rotation 0, in the order drawn.
  std::vector<std::vector<LatticePoint>> classes;
};

PieceSource Parse_Piece_Source(const std::string& text, SourceErrors& errors);

// Crystal positions of class q in rotation r, crystal i of rotation r being
// crystal i of rotation 0 turned r times, moved so that the smallest column
// and half row are 0.
std::vector<LatticePoint> Rotated_Class(const std::vector<LatticePoint>& rotation0, int r);

// Builds shapes 1..85 at both scales; faults (a piece that does not fit its
// well) go to `errors`.
void Build_Shapes(const PieceSource& source, ShapeTable& board, WellShapeTable& well, SourceErrors& errors);
