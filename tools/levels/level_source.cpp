/*
 * Converts between a level's text source and its LevelRecord. Parse_Level_Source reads the text
 * line by line: "Field = value" lines go to Read_Field, and the lines between "map" and "end" go
 * to Read_Map_Line, which cuts each line into fixed-width tokens at the lattice columns and
 * decodes them with Read_Token. Each problem is collected with its line number instead of stopping
 * the parse, and LevelLines records the line on which each field and map cell was given.
 * Draw_Level_Map goes the other way, writing each cell with Token_Of at the same character
 * positions that Read_Map_Line reads.
 */
#include "level_source.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "common/text_encoding.h"
#include "game/board.h"
#include "game/items.h"

namespace {
// A letter's position plus one is its colour number ('m' is 1, 'p' is 7); Colour_Of_Letter and
// Colour_Letter both index this string.
constexpr const char* kColourLetters = "mrygbsp";
// A rank's index here is added to kKnightCastle.
constexpr const char* kRankLetters = "KBL";

// Every field name the parser accepts; all except the Note fields must appear, checked at the end
// of Parse_Level_Source.
const std::vector<std::string> kFields = {
    "WellPieces",  "ShapeClasses", "ColourMask", "MultiCrystalPieces", "CrystalBallChance", "Treasures",
    "TreasureGrade", "SpecialItems", "SpecialGrade", "TimeMinutes",     "TimeSeconds",       "Note1",
    "Note2",       "Note3",        "MapOffsetY"};

// Trims only spaces, tabs and carriage returns.
std::string Trim(const std::string& s) {
  auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  auto end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

struct Cell {
  // The defaults are a hole with no item and no knights, so an unreadable token leaves a hole.
  std::int32_t content = kNoHex, item = 0, knights = 0;
};

// One map token; false when it is not one.
bool Read_Token(const std::string& t, Cell& cell) {
  if (t == " . ") return true;
  if (t == "( )") return cell.content = kEmptyHex, true;
  if (t == "[ ]") return cell.content = kBrownCastle, true;
  if (t == "[W]") return cell.content = kWhiteCastle, true;
  // Read_Map_Line always passes exactly three characters, so t[1] and t[2] are in range; letters
  // outside the list give colour 0.
  int colour = Colour_Of_Letter(t[1]);
  // Round brackets with colours 2..7 store colour + 7, which Token_Of reverses with c − 7.
  if (t[0] == '(' && t[2] == ')' && colour >= 2) return cell.content = colour + 7, true;
  // Curly brackets store the colour number itself, 1..7.
  if (t[0] == '{' && t[2] == '}' && colour >= 1) return cell.content = colour, true;
  const char* rank = std::strchr(kRankLetters, t[0]);
  // strchr also matches the terminating NUL, so the t[0] check keeps a NUL from passing as a rank.
  // Example: "B:3" gives kKnightCastle + 1 with 3 knights.
  if (rank && t[0] != '\0' && t[1] == ':' && t[2] >= '1' && t[2] <= '9') {
    cell.content = kKnightCastle + std::int32_t(rank - kRankLetters);
    cell.knights = t[2] - '0';
    return true;
  }
  if (t[0] == '$' && std::isdigit(static_cast<unsigned char>(t[1])) && std::isdigit(static_cast<unsigned char>(t[2]))) {
    // "$07" gives kind 7; a two-digit number that is not an item kind is rejected. An item lies on
    // an empty hex.
    int kind = (t[1] - '0') * 10 + (t[2] - '0');
    if (!Is_Item_Kind(kind)) return false;
    cell.content = kEmptyHex;
    cell.item = kind;
    return true;
  }
  return false;
}

std::string Token_Of(const LevelRecord& level, int k) {
  std::int32_t c = level.ContentLayer[k];
  // Items are checked first because their content is kEmptyHex as well.
  if (Is_Item_Kind(level.ItemLayer[k])) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "$%02d", level.ItemLayer[k]);
    return buffer;
  }
  if (c == kEmptyHex) return "( )";
  if (Is_Free_Hex(c)) return std::string("(") + Colour_Letter(c - 7) + ")";
  if (Is_Crystal(c)) return std::string("{") + Colour_Letter(c) + "}";
  if (c == kBrownCastle) return "[ ]";
  if (c == kWhiteCastle) return "[W]";
  if (Is_Knight_Group(c)) {
    // Clamped to 1..9 so the count stays the single digit Read_Token expects.
    int count = std::clamp(int(level.KnightLayer[k]), 1, 9);
    return std::string(1, kRankLetters[c - kKnightCastle]) + ":" + char('0' + count);
  }
  // Any other content, unknown values included, is written as a hole.
  return " . ";
}

void Read_Map_Line(const std::string& line, int half_row, int number, LevelRecord& level, LevelLines& lines,
                   SourceErrors& errors) {
  std::string padded = line;
  std::vector<bool> used(std::max<std::size_t>(line.size(), 1), false);
  // A map line holds every other column: even half rows the even columns and odd half rows the odd
  // ones, matching the doubled coordinates.
  for (int column = half_row % 2; column < kColumnCount; column += 2) {
    // Example: half row 5 and column 3 give row (5 − 1) / 2 = 2.
    int row = (half_row - column % 2) / 2;
    // Shorter columns have no cell on the lower half rows, and those positions are skipped.
    if (row >= Rows_In_Column(column)) continue;
    std::size_t at = std::size_t(kTokenWidth * column);
    // A short line is padded with spaces, so a token past its end reads as "   " and is reported
    // as missing.
    if (padded.size() < at + kTokenWidth) padded.resize(at + kTokenWidth, ' ');
    std::string token = padded.substr(at, kTokenWidth);
    // Marks the characters a token covers; any other non-space character is later reported as
    // lying between cells.
    for (std::size_t i = at; i < at + kTokenWidth && i < used.size(); ++i) used[i] = true;
    int k = Cell_At(column, row);
    // Records which source line gave cell k.
    lines.cell[k] = number;
    Cell cell;
    if (token == "   ") {
      errors.push_back({number, "column " + std::to_string(column) + ": missing cell (write \" . \" for a hole)"});
    } else if (!Read_Token(token, cell)) {
      errors.push_back({number, "column " + std::to_string(column) + ": unknown cell \"" + token + "\""});
    }
    // The cell is written even after an error, as a hole, so every cell of the record is set.
    level.ContentLayer[k] = cell.content;
    level.ItemLayer[k] = cell.item;
    level.KnightLayer[k] = cell.knights;
  }
  // Only the first stray character of a line is reported; the position printed counts from 1.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!used[i] && line[i] != ' ') {
      errors.push_back({number, "character " + std::to_string(i + 1) + " lies between cells"});
      break;
    }
}

// Reading into long long lets out-of-range values be rejected rather than wrapped; eof is false
// when reading stopped at text such as "12x", while an empty value gives true with no numbers and
// fails later on the count.
bool Read_Numbers(const std::string& value, std::vector<std::int32_t>& numbers) {
  std::istringstream in(value);
  long long v;
  while (in >> v) {
    if (v < INT32_MIN || v > INT32_MAX) return false;
    numbers.push_back(std::int32_t(v));
  }
  return in.eof();
}

void Read_Field(const std::string& name, const std::string& value, int number, LevelRecord& level,
                SourceErrors& errors) {
  auto fail = [&](const std::string& why) { errors.push_back({number, name + ": " + why}); };
  if (name == "Note1" || name == "Note2" || name == "Note3") {
    // The text is converted to Windows-1252 and back; if the round trip differs, some character
    // has no Windows-1252 form. The converted text is stored either way.
    std::string text = Utf8_To_Windows1252(value);
    if (Windows1252_To_Utf8(text) != value) fail("a character has no Windows-1252 form");
    (name == "Note1" ? level.Note1 : name == "Note2" ? level.Note2 : level.Note3) = text;
    return;
  }
  if (name == "ColourMask") {
    std::istringstream in(value);
    std::string letter;
    // The mask is rebuilt from the letters, each setting bit colour − 1: "m r" gives bits 0 and 1,
    // which is 3.
    level.ColourMask = 0;
    while (in >> letter) {
      int colour = letter.size() == 1 ? Colour_Of_Letter(letter[0]) : 0;
      // Stops at the first bad letter; bits set before it stay in the mask.
      if (colour == 0) return fail("\"" + letter + "\" is not a colour letter (m r y g b s p)");
      level.ColourMask |= 1 << (colour - 1);
    }
    return;
  }
  std::vector<std::int32_t> numbers;
  if (!Read_Numbers(value, numbers)) return fail("not a whole number");
  if (name == "WellPieces") {
    if (numbers.size() != 4) return fail("needs four numbers, one per well");
    // WellPieces is indexed 1..4, filled in the order the numbers were written.
    for (int w = 1; w <= 4; ++w) level.WellPieces[w] = numbers[w - 1];
    return;
  }
  if (numbers.size() != 1) return fail("needs one number");
  std::int32_t v = numbers[0];
  // Only names in kFields reach Read_Field and the other names return earlier, so the last branch
  // is reached only by MapOffsetY.
  std::int32_t* target = name == "ShapeClasses"         ? &level.ShapeClasses
                         : name == "MultiCrystalPieces" ? &level.MultiCrystalPieces
                         : name == "CrystalBallChance"  ? &level.CrystalBallChance
                         : name == "Treasures"          ? &level.Treasures
                         : name == "TreasureGrade"      ? &level.TreasureGrade
                         : name == "SpecialItems"       ? &level.SpecialItems
                         : name == "SpecialGrade"       ? &level.SpecialGrade
                         : name == "TimeMinutes"        ? &level.TimeMinutes
                         : name == "TimeSeconds"        ? &level.TimeSeconds
                                                        : &level.MapOffsetY;
  *target = v;
}
}  // namespace

char Colour_Letter(int colour) { return colour >= 1 && colour <= 7 ? kColourLetters[colour - 1] : '?'; }

int Colour_Of_Letter(char letter) {
  // A NUL letter is excluded because strchr would match the string's terminator; any letter not in
  // the list gives 0.
  const char* at = letter ? std::strchr(kColourLetters, letter) : nullptr;
  return at ? int(at - kColourLetters) + 1 : 0;
}

LevelRecord Parse_Level_Source(const std::string& text, LevelLines& lines, SourceErrors& errors) {
  LevelRecord level;
  std::istringstream in(text);
  std::string line;
  // While map_rows is 0 or more it counts the map lines read so far.
  int number = 0, map_line = 0, map_rows = -1;  // -1: before the map, -2: after it
  while (std::getline(in, line)) {
    ++number;
    // Strips the carriage return of CRLF line endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (map_rows >= 0) {
      if (Trim(line) == "end") {
        if (map_rows != kMapLines)
          errors.push_back({number, "the map has " + std::to_string(map_rows) + " lines, it needs " +
                                        std::to_string(kMapLines)});
        map_rows = -2;
      } else if (map_rows < kMapLines) {
        Read_Map_Line(line, map_rows++, number, level, lines, errors);
      } else {
        // Lines beyond kMapLines are counted but not read, so the error at "end" reports the true
        // count.
        ++map_rows;
      }
      continue;
    }
    std::string trimmed = Trim(line);
    // Blank lines and # comments are skipped only outside the map, since map lines are handled
    // before this point.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed == "map") {
      // A second map is reported and then read like the first, writing over its cells.
      if (map_rows == -2) errors.push_back({number, "a second map"});
      map_rows = 0;
      map_line = number;
      continue;
    }
    auto equals = trimmed.find('=');
    std::string name = Trim(trimmed.substr(0, equals));
    // Without '=' the name is the whole line, so equals has to be checked separately.
    if (equals == std::string::npos || std::find(kFields.begin(), kFields.end(), name) == kFields.end()) {
      errors.push_back({number, "unknown line \"" + trimmed + "\" (expected map or Field = value)"});
      continue;
    }
    // A repeated field is reported, and its later value is read over the earlier one.
    if (lines.field.count(name)) errors.push_back({number, name + " is given twice"});
    lines.field[name] = number;
    Read_Field(name, Trim(trimmed.substr(equals + 1)), number, level, errors);
  }
  // -1 means no "map" line was ever seen; 0 or more means the text ended inside the map.
  if (map_rows == -1) errors.push_back({0, "no map"});
  if (map_rows >= 0) errors.push_back({map_line, "the map has no \"end\" line"});
  for (const std::string& name : kFields)
    if (!lines.field.count(name) && name.rfind("Note", 0) != 0) errors.push_back({0, name + " is missing"});
  return level;
}

std::string Draw_Level_Map(const LevelRecord& level) {
  std::string out;
  for (int half_row = 0; half_row < kMapLines; ++half_row) {
    std::string line;
    for (int column = half_row % 2; column < kColumnCount; column += 2) {
      int row = (half_row - column % 2) / 2;
      if (row >= Rows_In_Column(column)) continue;
      // Padding to the column's character position first puts each token at kTokenWidth × column,
      // where Read_Map_Line looks for it.
      line.resize(std::size_t(kTokenWidth * column), ' ');
      line += Token_Of(level, Cell_At(column, row));
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}
