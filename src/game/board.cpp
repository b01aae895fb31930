/*
 * Holds the board table and two geometry functions. Neighbour steps a cell number across the
 * column-by-column numbering and returns 0 for any step that would leave the map. Place_Cells
 * gives every cell its screen position for the current level.
 */
#include "game/board.h"

#include "game/game_state.h"
#include "game/levels.h"

BoardTable Board;

int Neighbour(int k, Direction d) {
  if (!Is_Cell(k)) return 0;
  int column = Column_Of(k), row = Row_Of(k);
  // Cell number mod 27 of 1 is the top of an even column and 14 is its bottom; those cells have no
  // diagonal neighbour upwards or downwards respectively. For example, cell 1 going UpRight is an
  // edge.
  bool top_of_even = k % 27 == 1, bottom_of_even = k % 27 == 14;
  bool edge = false;
  switch (d) {
    case Direction::Up: edge = row == 0; break;
    case Direction::Down: edge = row == Rows_In_Column(column) - 1; break;
    case Direction::DownRight: edge = column == kColumnCount - 1 || bottom_of_even; break;
    case Direction::UpLeft: edge = column == 0 || top_of_even; break;
    case Direction::UpRight: edge = column == kColumnCount - 1 || top_of_even; break;
    case Direction::DownLeft: edge = column == 0 || bottom_of_even; break;
  }
  return edge ? 0 : k + Step_Of(d);
}

void Place_Cells() {
  // A level outside the table places the map unshifted.
  std::int32_t offset = Is_Level(Game.Level) ? Levels[Game.Level].MapOffsetY : 0;
  int column = 0, row = 0;
  for (int k = 1; k <= kCellCount; ++k) {
    Board[k].X = kMapLeft + kColumnStepX * column;
    // Odd columns sit half a row lower: cell 15, in column 1 at row 0, lands at x = 36 + 31 and y
    // = 29 + offset + 17.
    Board[k].Y = kMapTop + offset + kRowY * row + (column % 2 == 1 ? kHalfRowY : 0);
    ++row;
    if (row == Rows_In_Column(column)) {
      row = 0;
      ++column;
    }
  }
}
