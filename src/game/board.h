// The hexagonal map: 257 cells in 19 columns, their record, the content codes
// and the rules every other part of the game uses to read them.
#pragma once

#include <array>
#include <cstdint>

// Map geometry. Even columns hold 14 cells, odd columns 13 and sit half a
// cell lower; cells are numbered column by column from the top, from 1.
constexpr int kCellCount = 257;
constexpr int kColumnCount = 19;
constexpr int kColumnStepX = 31;  // pixels from one column to the next
constexpr int kHalfRowY = 17;     // pixels of half a row
constexpr int kRowY = 34;         // pixels of a row
constexpr int kMapLeft = 36, kMapTop = 29;

// Content codes. The same number is the frame of the cell's picture.
enum ContentCode : std::int32_t {
  kNoHex = 0,
  kMultiCrystal = 1,       // crystals 1..7; 1 matches every colour
  kEmptyHex = 8,           // free hexes 8..14; 9..14 coloured hex of colour code - 7
  kBrownCastle = 197,
  kWhiteCastle = 198,
  kKnightCastle = 199,     // 199..201: brown castle holding knights of rank 0..2
  kBaronCastle = 200,
  kLordCastle = 201,
};

// What a level file stores where it means "no hex".
constexpr std::int32_t kStoredNoHex = 15;

struct BoardCell {
  std::int32_t Content = 0;        // content code
  std::int32_t Base = 0;           // what lies under a crystal: a hex 8..14 or a locked stone 1..7
  std::int32_t PreviewColour = 0;  // colour the carried piece would lay here
  std::int32_t Item = 0;           // bonus item kind 1..22 on the crystal, 0 for none
  std::int32_t ItemLife = 0;
  std::int32_t ItemFrame = 0;      // glitter step, 13 when the item is placed
  bool DropTarget = false;
  bool Fresh = false;              // laid (or standing at level start) and not yet examined for bridges
  bool LineMark = false;
  bool Visited = false;
  bool Removing = false;
  std::int32_t FadeTimer = 0;      // -1000: the tick leaves the cell alone
  std::int32_t Age = 0;
  bool Flashing = false;
  std::int32_t X = 0, Y = 0;       // screen position of the cell picture
  bool Dirty = false;
  std::int32_t Knights = 0;
  bool Emptied = false;
  bool Arrived = false;
  bool Settled = false;
  std::int32_t DepartureCount = 0;
  bool ItemCandidate = false;
  bool MultiBridge = false;

  bool operator==(const BoardCell&) const = default;
};

// Cells 1..257; element 0 is never used.
using BoardTable = std::array<BoardCell, kCellCount + 1>;
extern BoardTable Board;

// Content predicates. A code that is not in the table (15..196, above 201,
// negative) is a hole for every rule: it holds nothing and ends lines.
constexpr bool Is_Crystal(std::int32_t c) { return c >= 1 && c <= 7; }
constexpr bool Is_Plain_Crystal(std::int32_t c) { return c >= 2 && c <= 7; }
constexpr bool Is_Free_Hex(std::int32_t c) { return c >= 8 && c <= 14; }
constexpr bool Is_Castle(std::int32_t c) { return c >= kBrownCastle && c <= kLordCastle; }
constexpr bool Is_Knight_Group(std::int32_t c) { return c >= kKnightCastle && c <= kLordCastle; }
constexpr bool Is_Hole(std::int32_t c) { return !Is_Crystal(c) && !Is_Free_Hex(c) && !Is_Castle(c); }
constexpr bool Is_Line_End(std::int32_t c) { return Is_Hole(c) || Is_Castle(c); }

// A crystal of colour c may lie on a plain hex, on a hex of its own colour, and
// a multi-coloured crystal on any free hex.
constexpr bool Accepts(std::int32_t content, std::int32_t colour) {
  if (!Is_Crystal(colour)) return false;
  return content == kEmptyHex || (Is_Free_Hex(content) && (content == colour + 7 || colour == kMultiCrystal));
}

// Geometry of cell k (1..257).
constexpr int Column_Of(int k) { return (k - 1) / 27 * 2 + ((k - 1) % 27 >= 14 ? 1 : 0); }
constexpr int Row_Of(int k) { return (k - 1) % 27 - ((k - 1) % 27 >= 14 ? 14 : 0); }
constexpr int Rows_In_Column(int column) { return column % 2 == 0 ? 14 : 13; }
constexpr int First_Cell_Of_Column(int column) { return column / 2 * 27 + (column % 2 == 0 ? 1 : 15); }
constexpr int Cell_At(int column, int row) { return First_Cell_Of_Column(column) + row; }
constexpr bool Is_Cell(int k) { return k >= 1 && k <= kCellCount; }

// The three line directions, each both ways, with their steps in cell numbers.
enum class Direction { Up, Down, DownRight, UpLeft, UpRight, DownLeft };
constexpr int Step_Of(Direction d) {
  switch (d) {
    case Direction::Up: return -1;
    case Direction::Down: return 1;
    case Direction::DownRight: return 14;
    case Direction::UpLeft: return -14;
    case Direction::UpRight: return 13;
    case Direction::DownLeft: return -13;
  }
  return 0;
}
// The neighbouring cell of k in direction d, or 0 at the edge of the map.
int Neighbour(int k, Direction d);

// Screen position of cells 1..257 for the current level's vertical shift.
void Place_Cells();
