// What the bot knows of a level that does not change while it is played:
// the straight runs of cells between two castles (the places where bridges
// can be built) and, for every shape and cell, the cells a piece of that
// shape covers when its first crystal lies on the cell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/board.h"
#include "game/shapes.h"

// A run of two or more cells between two castles along one direction, with
// nothing but hexes, crystals and locked stones in between.
struct PlanLine {
  int end_a = 0, end_b = 0;  // the castle cells at both ends
  std::vector<int> cells;    // the cells between them, from end_a to end_b
};

constexpr int kNoLine = -1;
constexpr int kLineDirections = 3;  // vertical, down-right, up-right

// The cells a shape covers, crystal by crystal (1..N in the shape's order);
// empty when a crystal would fall off the map, or when the mouse holding the
// piece there would be over the Crystal Cauldron (a click there throws the
// piece in).
using Footprint = std::vector<int>;

class PlanMap {
 public:
  // Reads the castles, holes and cell positions of the board as it stands.
  void Build(const BoardTable& board, const std::array<BoardShape, kShapeCount + 1>& shapes);

  const std::vector<PlanLine>& Lines() const { return lines_; }
  // The line through cell k in direction d (0..2), or kNoLine.
  int Line_Through(int k, int d) const { return line_of_[std::size_t(k)][std::size_t(d)]; }
  // The lines that end at castle cell k.
  const std::vector<int>& Lines_At(int castle) const { return lines_at_[std::size_t(castle)]; }
  const Footprint& Cells_Of(int shape, int anchor) const {
    return footprints_[std::size_t(shape)][std::size_t(anchor)];
  }
  // Where the mouse holds a piece of that shape so that it lies there.
  struct Grip {
    int x = 0, y = 0;
  };
  Grip Grip_Of(int shape, int anchor) const { return grips_[std::size_t(shape)][std::size_t(anchor)]; }
  // The castles of the level.
  const std::vector<int>& Castles() const { return castles_; }

 private:
  void Find_Lines(const BoardTable& board);
  void Find_Footprints(const BoardTable& board, const std::array<BoardShape, kShapeCount + 1>& shapes);

  std::vector<PlanLine> lines_;
  std::array<std::array<int, kLineDirections>, kCellCount + 1> line_of_{};
  std::array<std::vector<int>, kCellCount + 1> lines_at_;
  std::array<std::array<Footprint, kCellCount + 1>, kShapeCount + 1> footprints_;
  std::array<std::array<Grip, kCellCount + 1>, kShapeCount + 1> grips_{};
  std::vector<int> castles_;
};
