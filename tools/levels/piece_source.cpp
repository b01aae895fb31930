/*
 * Reads the text piece source into picture scales, well sizes and the rotation-0 crystal positions
 * of each class, then builds the board and well shape tables from it. Parse_Piece_Source goes line
 * by line. Keyword lines set the scales, a class line opens a new class, and the drawing lines
 * that follow add lattice points to it. Each class is checked when the next one begins or the text
 * ends. Build_Shapes turns every class into its rotations with Rotated_Class, places them at both
 * scales, reports pieces too big for their well, and works out centring corrections.
 */
#include "piece_source.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <sstream>

#include "common/conventions.h"

namespace {
// In drawings ' ' and '.' are blanks and any other character is an error.
constexpr char kCrystalMark = 'o';

// Every size of the file is in pixels of a picture that fits the window.
constexpr int kMostPixels = 1000;
bool In_Pixels(std::initializer_list<int> values) {
  for (int v : values)
    if (v < 1 || v > kMostPixels) return false;
  return true;
}

// Fails when fewer than four numbers follow or any is outside 1..1000; s may be partly filled
// then.
bool Read_Scale(std::istringstream& in, PictureScale& s) {
  return bool(in >> s.cell_width >> s.cell_height >> s.column_step >> s.half_row_step) &&
         In_Pixels({s.cell_width, s.cell_height, s.column_step, s.half_row_step});
}

// Flood fill from the first crystal over the six lattice neighbours: same column two half rows
// away, or next column one half row away.
bool Connected(const std::vector<LatticePoint>& cells) {
  if (cells.empty()) return false;
  std::set<LatticePoint> all(cells.begin(), cells.end()), seen{cells[0]};
  std::vector<LatticePoint> todo{cells[0]};
  const LatticePoint steps[] = {{0, 2}, {0, -2}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!todo.empty()) {
    LatticePoint p = todo.back();
    todo.pop_back();
    for (LatticePoint s : steps)
      if (all.count(p + s) && seen.insert(p + s).second) todo.push_back(p + s);
  }
  return seen.size() == all.size();
}

// Every broken rule adds its own error at the class line, and the parity test adds one per stray
// crystal.
void Check_Class(const std::vector<LatticePoint>& cells, int q, int line, SourceErrors& errors) {
  auto fail = [&](const std::string& why) { errors.push_back({line, "class " + std::to_string(q) + ": " + why}); };
  int n = int(cells.size());
  if (q == 0 && n != 1) fail("class 0 is the single crystal");
  if (q > 0 && (n < 2 || n > kMaxCrystals)) fail("a piece has 2 to 7 crystals, this one " + std::to_string(n));
  if (!cells.empty() && !Connected(cells)) fail("the crystals do not hang together");
  for (const LatticePoint& p : cells)
    if (!Same_Parity(p - cells[0])) fail("a crystal lies between lattice cells (odd columns go on odd lines)");
}
}  // namespace

PieceSource Parse_Piece_Source(const std::string& text, SourceErrors& errors) {
  PieceSource source;
  std::istringstream lines(text);
  std::string line;
  // number counts every line, comments too, so errors cite real file lines; drawing_row is the
  // half row of the next drawing line.
  int number = 0, class_line = 0, drawing_row = 0;
  std::vector<LatticePoint>* current = nullptr;
  // The class just ended is the last one appended, hence size - 1.
  auto finish_class = [&] {
    if (current) Check_Class(*current, int(source.classes.size()) - 1, class_line, errors);
  };
  while (std::getline(lines, line)) {
    ++number;
    // Only a '#' in the first character marks a comment.
    if (!line.empty() && line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "board" || key == "well-piece") {
      if (!Read_Scale(words, key == "board" ? source.board : source.well))
        errors.push_back(
            {number, key + " needs: cell width, cell height, column step, half-row step (1 to 1000 pixels)"});
    } else if (key == "wells") {
      if (!(words >> source.well_width >> source.well_height >> source.small_well_width >> source.small_well_height) ||
          !In_Pixels({source.well_width, source.well_height, source.small_well_width, source.small_well_height}))
        errors.push_back({number, "wells needs: width and height of wells 1..3, then of well 4 (1 to 1000 pixels)"});
    } else if (key == "class") {
      finish_class();
      int q = -1;
      words >> q;
      // q stays -1 when no number follows, which is always an error; the class is still appended
      // so later drawing lines attach to it.
      if (q != int(source.classes.size()))
        errors.push_back({number, "classes are numbered 0, 1, 2, ... in order; expected " +
                                      std::to_string(source.classes.size())});
      source.classes.emplace_back();
      // Taken after emplace_back, since growing the vector may move the earlier classes.
      current = &source.classes.back();
      class_line = number;
      drawing_row = 0;
    } else if (current) {
      // A drawing line: one half row, two characters per column.
      for (std::size_t x = 0; x < line.size(); ++x) {
        if (line[x] == kCrystalMark) {
          if (x % 2 != 0) errors.push_back({number, "a crystal mark must stand at an even character position"});
          // Character x is column x / 2 and the drawing line is the half row: an 'o' at character
          // 4 on the third drawing line gives (2, 2).
          current->push_back({int(x / 2), drawing_row});
        } else if (line[x] != ' ' && line[x] != '.') {
          errors.push_back({number, std::string("unexpected character '") + line[x] + "' in a drawing"});
        }
      }
      // Runs for every line after a class line, blank ones included, so a blank line moves later
      // crystals down one half row.
      ++drawing_row;
    } else if (!key.empty()) {
      errors.push_back({number, "unknown line (expected board, well-piece, wells or class)"});
    }
  }
  finish_class();
  if (source.classes.size() != std::size_t(kClassCount))
    errors.push_back({0, "there must be " + std::to_string(kClassCount) + " classes, found " +
                             std::to_string(source.classes.size())});
  // A scale line never given leaves column_step at its default 0.
  if (source.board.column_step <= 0 || source.well.column_step <= 0)
    errors.push_back({0, "both picture scales (board, well-piece) are needed"});
  return source;
}

// The offset from crystal 0 makes rotation turn about it; the minima start at 0 because crystal 0
// then sits at (0, 0), so they are never positive.
std::vector<LatticePoint> Rotated_Class(const std::vector<LatticePoint>& rotation0, int r) {
  std::vector<LatticePoint> cells;
  for (const LatticePoint& p : rotation0) {
    LatticePoint q = p - rotation0[0];
    for (int i = 0; i < r; ++i) q = Rotate_Clockwise(q);
    cells.push_back(q);
  }
  int min_column = 0, min_half_row = 0;
  for (const LatticePoint& p : cells) {
    min_column = std::min(min_column, p.column);
    min_half_row = std::min(min_half_row, p.half_row);
  }
  for (LatticePoint& p : cells) p = p - LatticePoint{min_column, min_half_row};
  return cells;
}

namespace {
// Crystal i goes to slot i + 1. Size is the furthest step plus one crystal: largest column 2, step
// 30, cell width 40 gives Width 100.
template <class Shape>
void Place_Crystals(const std::vector<LatticePoint>& cells, const PictureScale& scale, Shape& shape) {
  shape.CrystalCount = std::int32_t(cells.size());
  int columns = 0, half_rows = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    shape.CrystalX[i + 1] = cells[i].column * scale.column_step;
    shape.CrystalY[i + 1] = cells[i].half_row * scale.half_row_step;
    columns = std::max(columns, cells[i].column);
    half_rows = std::max(half_rows, cells[i].half_row);
  }
  shape.Width = columns * scale.column_step + scale.cell_width;
  shape.Height = half_rows * scale.half_row_step + scale.cell_height;
}

// The correction that brings the middle of the crystals to the middle of the
// well, as far as the picture stays inside the well.
std::int32_t Centring(int area, int size, int cell, const std::array<std::int32_t, 8>& offsets, int count) {
  // Sum of crystal centres. Example: offsets {0, 0, 30}, cell 40, size 70, area 100 give centres
  // 20, 20, 50, mean 30, left 15, adjust 50 - 15 - 30 = 5, inside the clamp -15..15.
  double sum = 0;
  for (int i = 1; i <= count; ++i) sum += offsets[i] + cell / 2.0;
  int left = int(Int((area - size) / 2.0));
  auto adjust = std::int32_t(Round(area / 2.0 - left - sum / count));
  return std::clamp<std::int32_t>(adjust, -left, area - size - left);
}
}  // namespace

// Shape n of class q, rotation r is ShapeClassStart[q] + r. Classes beyond kClassCount are
// ignored, and oversized classes, already reported by Check_Class, are skipped.
void Build_Shapes(const PieceSource& source, ShapeTable& board, WellShapeTable& well, SourceErrors& errors) {
  board = {};
  well = {};
  for (int q = 0; q < int(source.classes.size()) && q < kClassCount; ++q) {
    for (int r = 0; r < Rotations_Of(ShapeClassStart[q]); ++r) {
      int n = ShapeClassStart[q] + r;
      auto cells = Rotated_Class(source.classes[q], r);
      if (cells.size() > std::size_t(kMaxCrystals)) continue;
      Place_Crystals(cells, source.board, board[n]);
      WellShape& w = well[n];
      Place_Crystals(cells, source.well, w);
      // Class 0, the single crystal, is sized against well 4.
      bool single = q == 0;
      int area_w = single ? source.small_well_width : source.well_width;
      int area_h = single ? source.small_well_height : source.well_height;
      if (w.Width > area_w || w.Height > area_h)
        errors.push_back({0, "shape " + std::to_string(n) + " (" + std::to_string(w.Width) + " x " +
                                 std::to_string(w.Height) + ") does not fit its well"});
      w.AdjustX = Centring(area_w, w.Width, source.well.cell_width, w.CrystalX, w.CrystalCount);
      // Well 4 has a fixed top; only wells 1..3 are centred down.
      w.AdjustY = single ? 0 : Centring(area_h, w.Height, source.well.cell_height, w.CrystalY, w.CrystalCount);
    }
  }
}
