/*
 * Checks a parsed level record against the game's rules and collects every fault as a SourceError,
 * using LevelLines to point each fault at its field or cell in the source. Validate_Level first
 * checks the fields one by one. It then takes each cell in turn, compares its screen position with
 * the map area and the cauldron, and counts and searches every knight group. The search asks,
 * castle by castle, which castles one bridge can reach: Far_Castle walks a line, Possible_Colours
 * says which colours each cell between can hold, and Colours_Allow_Bridge needs one colour shared
 * by all of them. Bridge_Possible exposes that single-bridge test on its own.
 */
#include "level_validator.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/board.h"
#include "game/items.h"

namespace {
// The map area of the game screen, and the Crystal Cauldron that is drawn
// over its bottom rows.
constexpr int kAreaTop = 22, kAreaBottom = 22 + 467;
// A cell's picture covers x..x+40 and y..y+34; the checks below compare these edges with the map
// area and the cauldron.
constexpr int kCellWidth = 40, kCellHeight = 34;
// The cauldron spans x 459..572 from y 482 down; a cell overlaps it when its bottom passes 482 and
// its span crosses that range.
constexpr int kCauldronLeft = 459, kCauldronTop = 482, kCauldronRight = 459 + 113;
constexpr int kLastShapeClasses = 15;  // classes 0..14
constexpr int kMultiFromLevel = 4;     // well 4 offers multi-coloured crystals from this level on
// Stock is floored after this factor, so a well 4 stock of 1 gives floor(0.9) = 0 and counts as
// empty, while 2 gives floor(1.8) = 1.
constexpr double kSmallestStockFactor = 0.9;

// Colour c is bit c - 1 of the mask, so colour 1 (multi-coloured) is bit 0; colour must be at
// least 1.
bool Allowed(const LevelRecord& level, int colour) { return level.ColourMask >> (colour - 1) & 1; }

// Multi-coloured crystals come from the wells' colours, or from well 4 from
// level 4 on while it has stock on every difficulty.
bool Multi_Available(int level_number, const LevelRecord& level) {
  return Allowed(level, 1) ||
         (level_number >= kMultiFromLevel && std::floor(level.WellPieces[4] * kSmallestStockFactor) >= 1);
}

// The colours a crystal on cell k can have during the level, as a bit set
// (bit c for colour c).
unsigned Possible_Colours(int level_number, const LevelRecord& level, int k) {
  // Bit 1 marks a multi-coloured crystal, which Colours_Allow_Bridge accepts in place of any
  // bridge colour.
  unsigned multi = Multi_Available(level_number, level) ? 1u << 1 : 0u;
  unsigned wells = 0;
  for (int c = 2; c <= 7; ++c)
    if (Allowed(level, c)) wells |= 1u << c;
  std::int32_t content = level.ContentLayer[k];
  unsigned colours = 0;
  if (content == kEmptyHex) colours = wells | multi;
  // A plain coloured hex keeps only bit content - 7, and only if the mask allows that colour:
  // content 9 keeps bit 2.
  if (Is_Free_Hex(content) && content != kEmptyHex) colours = (wells & (1u << (content - 7))) | multi;
  // A crystal replaces whatever the steps above set, so a locked stone can hold nothing but its
  // own colour.
  if (Is_Crystal(content)) colours = 1u << content;  // a locked stone
  // An item's crystal may stay, or flash away and leave its plain hex.
  if (Is_Item_Kind(level.ItemLayer[k])) colours |= 1u << ItemColour[level.ItemLayer[k]];
  // May be 0, for a coloured hex whose colour is barred with no multi crystals, and then no bridge
  // crosses that cell.
  return colours;
}

// The castle at the far end of the line from castle k in direction d, with
// the cells between; 0 when the line ends at a hole or the edge.
int Far_Castle(const LevelRecord& level, int k, Direction d, std::vector<int>& between) {
  // Cleared first so that after a call the caller's vector holds only this line's cells.
  between.clear();
  for (int next = Neighbour(k, d); next != 0; next = Neighbour(next, d)) {
    std::int32_t c = level.ContentLayer[next];
    // The walk stops at the first castle met; castles beyond it are reached only through it.
    if (Is_Castle(c)) return next;
    if (Is_Hole(c)) return 0;
    between.push_back(next);
  }
  return 0;
}

// True when some colour x in 2..7 fits every cell, each cell allowing x or multi. With fewer than
// two cells between the castles there is never a bridge. Example: sets {1} and {3} pass at x = 3.
bool Colours_Allow_Bridge(int level_number, const LevelRecord& level, const std::vector<int>& cells) {
  if (cells.size() < 2) return false;
  for (int x = 2; x <= 7; ++x) {
    bool all = true;
    for (int k : cells) all = all && (Possible_Colours(level_number, level, k) & ((1u << 1) | (1u << x)));
    if (all) return true;
  }
  return false;
}

// Castles that a knight on castle `from` may reach over one bridge.
std::vector<int> Bridges_From(int level_number, const LevelRecord& level, int from) {
  std::vector<int> reached, between;
  // Both senses of the three lines through a cell.
  for (Direction d : {Direction::Up, Direction::Down, Direction::UpLeft, Direction::DownRight, Direction::UpRight,
                      Direction::DownLeft}) {
    int to = Far_Castle(level, from, d, between);
    if (to && Colours_Allow_Bridge(level_number, level, between)) reached.push_back(to);
  }
  return reached;
}

bool Reaches_White_Castle(int level_number, const LevelRecord& level, int start) {
  // Indexed by cell number 1..kCellCount.
  std::vector<bool> seen(kCellCount + 1, false);
  std::vector<int> todo{start};
  seen[start] = true;
  while (!todo.empty()) {
    int k = todo.back();
    todo.pop_back();
    for (int next : Bridges_From(level_number, level, k)) {
      if (level.ContentLayer[next] == kWhiteCastle) return true;
      if (!seen[next]) {
        seen[next] = true;
        todo.push_back(next);
      }
    }
  }
  return false;
}

// The fault points at the field's line, or at 0 when the source has no such field.
void Check_Range(SourceErrors& errors, const LevelLines& lines, const char* name, std::int32_t v, std::int32_t low,
                 std::int32_t high, const std::string& why) {
  if (v < low || v > high) errors.push_back({lines.Of_Field(name), std::string(name) + " " + why});
}
}  // namespace

// Only one bridge is tested, under the same colour rule as the search.
bool Bridge_Possible(int level_number, const LevelRecord& level, int from, int to) {
  for (int k : Bridges_From(level_number, level, from))
    if (k == to) return true;
  return false;
}

// Every fault is collected rather than stopping at the first one.
SourceErrors Validate_Level(int level_number, const LevelRecord& level, const LevelLines& lines) {
  SourceErrors errors;
  int mask_line = lines.Of_Field("ColourMask");
  // Bits 0..6 are colours 1..7, and 0x7E is colours 2..7 alone.
  if ((level.ColourMask & 0x7F) == 0)
    errors.push_back({mask_line, "ColourMask allows no colour: the wells would draw colours forever"});
  else if (level_number < kMultiFromLevel && level.WellPieces[4] > 0 && (level.ColourMask & 0x7E) == 0)
    errors.push_back({mask_line, "ColourMask allows none of r y g b s p, which well 4 draws from before level 4"});

  Check_Range(errors, lines, "ShapeClasses", level.ShapeClasses, 1, kLastShapeClasses,
              "must be 1..15: classes are drawn from 0 to ShapeClasses - 1 and there are 15");
  // Each well out of range adds its own error, all on the one WellPieces line.
  for (int w = 1; w <= 4; ++w)
    Check_Range(errors, lines, "WellPieces", level.WellPieces[w], 0, 999, "must be 0..999 for every well");
  // Sums and positions in 64 bits: a source may hold any 32-bit number here.
  if (std::int64_t(level.WellPieces[1]) + level.WellPieces[2] + level.WellPieces[3] < 1)
    errors.push_back({lines.Of_Field("WellPieces"), "WellPieces: wells 1..3 offer no piece"});
  Check_Range(errors, lines, "MultiCrystalPieces", level.MultiCrystalPieces, 0, 1, "must be 0 or 1");
  Check_Range(errors, lines, "CrystalBallChance", level.CrystalBallChance, 0, 100, "is a percentage, 0..100");
  Check_Range(errors, lines, "Treasures", level.Treasures, 0, 99, "must be 0..99");
  Check_Range(errors, lines, "SpecialItems", level.SpecialItems, 0, 99, "must be 0..99");
  // Treasures raise the lowest allowed grade from 0 to 1.
  Check_Range(errors, lines, "TreasureGrade", level.TreasureGrade, level.Treasures > 0 ? 1 : 0, 8,
              level.Treasures > 0 ? "must be 1..8" : "must be 0..8");
  Check_Range(errors, lines, "SpecialGrade", level.SpecialGrade, level.SpecialItems > 0 ? 1 : 0, 3,
              "must be 1 (poison), 2 (and amulets) or 3 (and shields), or 0 without special items");
  Check_Range(errors, lines, "TimeMinutes", level.TimeMinutes, 0, 99, "must be 0..99");
  Check_Range(errors, lines, "TimeSeconds", level.TimeSeconds, 0, 59, "must be 0..59");
  // In 64 bits, so a huge value already reported above cannot overflow here.
  if (std::int64_t(level.TimeMinutes) * 60 + level.TimeSeconds < 1)
    errors.push_back({lines.Of_Field("TimeMinutes"), "the Arcade Game time limit is 0:00"});
  const std::pair<const char*, const std::string*> notes[] = {
      {"Note1", &level.Note1}, {"Note2", &level.Note2}, {"Note3", &level.Note3}};
  for (auto [name, text] : notes)
    if (text->size() > std::size_t(kNoteLength))
      errors.push_back({lines.Of_Field(name), std::string(name) + " is longer than 50 characters"});

  int knights = 0;
  for (int k = 1; k <= kCellCount; ++k) {
    std::int32_t c = level.ContentLayer[k];
    // Cells that are not hexes skip both the position test and the knight search.
    if (c == kNoHex) continue;
    int row = Row_Of(k), column = Column_Of(k);
    int x = kMapLeft + kColumnStepX * column;
    // Top edge of the cell on screen: odd columns sit half a row lower, and MapOffsetY moves the
    // whole map.
    std::int64_t y = std::int64_t(kMapTop) + level.MapOffsetY + kRowY * row + (column % 2 ? kHalfRowY : 0);
    std::string where = "cell " + std::to_string(k) + " (column " + std::to_string(column) + ", row " +
                        std::to_string(row) + ")";
    // The cauldron is tested only for cells inside the area, so each cell gets at most one
    // position error.
    if (y < kAreaTop || y + kCellHeight > kAreaBottom)
      errors.push_back({lines.cell[k], where + " lies outside the map area; make it a hole or move the map "
                                               "with MapOffsetY"});
    else if (y + kCellHeight > kCauldronTop && x + kCellWidth > kCauldronLeft && x < kCauldronRight)
      errors.push_back({lines.cell[k], where + " lies under the Crystal Cauldron; make it a hole"});
    if (!Is_Knight_Group(c)) continue;
    knights += level.KnightLayer[k];
    // Each knight cell is searched on its own, so every cell of an unreachable group gets its own
    // error.
    if (!Reaches_White_Castle(level_number, level, k))
      errors.push_back({lines.cell[k], "the knights on cell " + std::to_string(k) +
                                           " have no possible chain of bridges to a white castle"});
  }
  if (knights == 0) errors.push_back({0, "the level has no knight"});
  return errors;
}
