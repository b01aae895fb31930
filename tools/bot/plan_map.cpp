/*
 * Builds the bot's fixed tables for a level from the board. Find_Lines walks from each castle in
 * three forward directions and records each run that ends at another castle, indexing the runs by
 * cell and direction and by their end castles. Find_Footprints turns each shape's crystal offsets
 * into board cells for every anchor by matching pixel positions, and records where the mouse must
 * hold the piece.
 */
#include "plan_map.h"

#include <map>
#include <utility>

namespace {
// Walking forward along each of the three line directions finds every run
// between two castles exactly once.
constexpr Direction kForward[kLineDirections] = {Direction::Down, Direction::DownRight, Direction::UpRight};

bool Between_Castles(std::int32_t content) { return Is_Crystal(content) || Is_Free_Hex(content); }

// The mouse area where a carried piece is over the Cauldron.
bool Over_Cauldron(int x, int y) { return x > 455 && x < 576 && y > 500 && y < 565; }
}  // namespace

void PlanMap::Build(const BoardTable& board, const std::array<BoardShape, kShapeCount + 1>& shapes) {
  Find_Lines(board);
  Find_Footprints(board, shapes);
}

void PlanMap::Find_Lines(const BoardTable& board) {
  lines_.clear();
  castles_.clear();
  // Every table is reset first, so Build can be run again on another board.
  for (auto& cell : line_of_) cell.fill(kNoLine);
  for (auto& at : lines_at_) at.clear();
  for (int k = 1; k <= kCellCount; ++k) {
    if (!Is_Castle(board[std::size_t(k)].Content)) continue;
    castles_.push_back(k);
    for (int d = 0; d < kLineDirections; ++d) {
      PlanLine line;
      line.end_a = k;
      int next = Neighbour(k, kForward[d]);
      // Neighbour gives 0 off the map, which ends the walk.
      while (next != 0 && Between_Castles(board[std::size_t(next)].Content)) {
        line.cells.push_back(next);
        next = Neighbour(next, kForward[d]);
      }
      // A run is kept only when the walk stops on a castle with at least two cells in between;
      // castle, hex, castle makes no line.
      if (next == 0 || !Is_Castle(board[std::size_t(next)].Content) || line.cells.size() < 2) continue;
      line.end_b = next;
      int index = int(lines_.size());
      for (int cell : line.cells) line_of_[std::size_t(cell)][std::size_t(d)] = index;
      lines_at_[std::size_t(line.end_a)].push_back(index);
      lines_at_[std::size_t(line.end_b)].push_back(index);
      lines_.push_back(std::move(line));
    }
  }
}

void PlanMap::Find_Footprints(const BoardTable& board, const std::array<BoardShape, kShapeCount + 1>& shapes) {
  std::map<std::pair<int, int>, int> cell_at;
  // Cells are keyed by pixel position, so a crystal's offset becomes a cell through one lookup.
  for (int k = 1; k <= kCellCount; ++k) cell_at[{board[std::size_t(k)].X, board[std::size_t(k)].Y}] = k;
  for (int s = 1; s <= kShapeCount; ++s) {
    const BoardShape& shape = shapes[std::size_t(s)];
    for (int anchor = 1; anchor <= kCellCount; ++anchor) {
      Footprint& cells = footprints_[std::size_t(s)][std::size_t(anchor)];
      cells.clear();
      if (shape.CrystalCount < 1) continue;
      const BoardCell& first = board[std::size_t(anchor)];
      for (int i = 1; i <= shape.CrystalCount; ++i) {
        // Offsets are taken relative to crystal 1, so the anchor is the cell where crystal 1 lies.
        auto found = cell_at.find({first.X + shape.CrystalX[std::size_t(i)] - shape.CrystalX[1],
                                   first.Y + shape.CrystalY[std::size_t(i)] - shape.CrystalY[1]});
        if (found == cell_at.end()) {
          // A single crystal off the map empties the whole footprint.
          cells.clear();
          break;
        }
        cells.push_back(found->second);
      }
      // The piece picture's top-left lies under the mouse less half its size.
      Grip& grip = grips_[std::size_t(s)][std::size_t(anchor)];
      grip.x = first.X - shape.CrystalX[1] + shape.Width / 2;
      grip.y = first.Y - shape.CrystalY[1] + shape.Height / 2;
      // A grip over the Cauldron empties the footprint, so no placement there is offered.
      if (Over_Cauldron(grip.x, grip.y)) cells.clear();
    }
  }
}
