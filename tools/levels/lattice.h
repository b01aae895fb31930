// Positions on the hex lattice of the map in "doubled" coordinates: the
// column, and the row counted in half rows, so the six neighbours of
// (c, d) are (c, d +- 2) and (c +- 1, d +- 1). A position is a cell of the
// lattice when c and d have the same parity.
#pragma once

#include <compare>

struct LatticePoint {
  int column = 0;
  int half_row = 0;
  auto operator<=>(const LatticePoint&) const = default;
};

constexpr LatticePoint operator-(LatticePoint a, LatticePoint b) {
  return {a.column - b.column, a.half_row - b.half_row};
}
constexpr LatticePoint operator+(LatticePoint a, LatticePoint b) {
  return {a.column + b.column, a.half_row + b.half_row};
}

// Turns an offset between lattice cells by 60 degrees clockwise on the
// screen (the up neighbour becomes the up-right one).
constexpr LatticePoint Rotate_Clockwise(LatticePoint p) {
  // Through cube coordinates: x = column, z = (half_row - column) / 2.
  int x = p.column, z = (p.half_row - p.column) / 2, y = -x - z;
  int nx = -z, nz = -y;
  return {nx, 2 * nz + nx};
}

constexpr bool Same_Parity(LatticePoint p) { return ((p.column + p.half_row) % 2 + 2) % 2 == 0; }
