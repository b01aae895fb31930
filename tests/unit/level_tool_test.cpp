/*
 * Tests the level tool chain: parsing level sources, compiling them into LevelRecords, validating
 * them, redrawing their maps, and parsing the piece source. LevelText builds a source from a
 * sparse map of tokens and a table of fields, so each case only edits what it tests. Compile runs
 * the whole compiler on that text, and Joined turns the collected errors into one string that the
 * tests search for an expected reason. The shipped level and piece files are also read from the
 * directories the build passes in.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/board.h"
#include "game/level_file.h"
#include "level_compiler.h"
#include "level_source.h"
#include "level_validator.h"
#include "piece_source.h"
#include "platform/files.h"

namespace {
// A level source written the way a designer writes one: tokens at 3 x column
// on the line of their half row; every other cell a hole.
struct LevelText {
  // Cells not in the map are written as holes.
  std::map<std::pair<int, int>, std::string> cells;  // (column, row) -> token
  // Default fields making a valid level. A case overrides one entry or adds a note, and the map
  // keeps the output sorted by name.
  std::map<std::string, std::string> fields = {
      {"WellPieces", "10 10 10 5"}, {"ShapeClasses", "3"},  {"ColourMask", "r y g"},
      {"MultiCrystalPieces", "0"},  {"CrystalBallChance", "0"}, {"Treasures", "2"},
      {"TreasureGrade", "2"},       {"SpecialItems", "0"},  {"SpecialGrade", "0"},
      {"TimeMinutes", "3"},         {"TimeSeconds", "30"},  {"MapOffsetY", "0"}};

  // A Knight at (2, 2) with a vertical row of `between` to a white castle.
  explicit LevelText(std::initializer_list<const char*> between = {"( )", "( )", "( )"}) {
    // The default path is three empty hexes, so the knight at row 2 reaches a white castle at row
    // 6.
    cells[{2, 2}] = "K:1";
    int row = 3;
    for (const char* token : between) cells[{2, row++}] = token;
    cells[{2, row}] = "[W]";
  }

  std::string Text() const {
    std::string s = "# test level\nmap\n";
    for (int half_row = 0; half_row < 27; ++half_row) {
      std::string line;
      for (int column = half_row % 2; column < 19; column += 2) {
        int row = (half_row - column % 2) / 2;
        if (row >= (column % 2 ? 13 : 14)) continue;
        auto it = cells.find({column, row});
        // Each token starts at 3 × column, padded with spaces from the end of the previous token.
        line.resize(std::size_t(3 * column), ' ');
        line += it == cells.end() ? " . " : it->second;
      }
      s += line + "\n";
    }
    s += "end\n";
    for (const auto& [name, value] : fields) s += name + " = " + value + "\n";
    return s;
  }
};

// Returns only the errors. The compiled record is copied out when a caller asks for it.
SourceErrors Compile(const LevelText& text, int level = 5, LevelRecord* out = nullptr) {
  SourceErrors errors;
  LevelRecord record = Compile_Level(level, text.Text(), errors);
  if (out) *out = record;
  return errors;
}

std::string Joined(const SourceErrors& errors) { return Describe("level", errors); }

TEST(LevelSource, ReadsTheMapAndTheFields) {
  LevelText text;
  text.cells[{5, 4}] = "(y)";
  text.cells[{6, 4}] = "{m}";
  text.cells[{7, 4}] = "$21";
  text.cells[{8, 4}] = "L:4";
  // Gives the lord castle at (8, 4) its own row of hexes down to a white castle.
  text.cells[{8, 5}] = "( )";
  text.cells[{8, 6}] = "( )";
  text.cells[{8, 7}] = "[W]";
  text.cells[{9, 4}] = "[ ]";
  text.fields["ColourMask"] = "m p";
  text.fields["Note1"] = "Château";
  LevelRecord level;
  ASSERT_EQ(Joined(Compile(text, 5, &level)), "");
  EXPECT_EQ(level.ContentLayer[Cell_At(2, 2)], kKnightCastle);
  EXPECT_EQ(level.KnightLayer[Cell_At(2, 2)], 1);
  EXPECT_EQ(level.ContentLayer[Cell_At(2, 3)], kEmptyHex);
  EXPECT_EQ(level.ContentLayer[Cell_At(2, 6)], kWhiteCastle);
  EXPECT_EQ(level.ContentLayer[Cell_At(5, 4)], 10);
  EXPECT_EQ(level.ContentLayer[Cell_At(6, 4)], 1);
  EXPECT_EQ(level.ContentLayer[Cell_At(7, 4)], kEmptyHex);
  EXPECT_EQ(level.ItemLayer[Cell_At(7, 4)], 21);
  EXPECT_EQ(level.ContentLayer[Cell_At(8, 4)], kLordCastle);
  EXPECT_EQ(level.KnightLayer[Cell_At(8, 4)], 4);
  EXPECT_EQ(level.ContentLayer[Cell_At(9, 4)], kBrownCastle);
  EXPECT_EQ(level.ContentLayer[1], kNoHex);
  EXPECT_EQ(level.ColourMask, 0x41);
  EXPECT_EQ(level.WellPieces, (std::array<std::int32_t, 5>{0, 10, 10, 10, 5}));
  EXPECT_EQ(level.TimeSeconds, 30);
  EXPECT_EQ(level.Note1, "Ch\xE2teau") << "notes are kept in Windows-1252";
  // Cell (0, 0) is a hole, so the redrawn map starts with its " ." token.
  EXPECT_EQ(Draw_Level_Map(level).substr(0, 2), " .");
}

TEST(LevelSource, RefusesMalformedSourcesWithTheirLine) {
  struct Case {
    const char* name;
    std::string (*edit)(std::string);
    int line;
    const char* reason;
  };
  auto replace = [](std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
  };
  // The case lambdas must not capture anything to convert to function pointers, but they can name
  // a static local. So the helper is copied into r.
  static auto r = replace;
  const Case cases[] = {
      {"unknown token", [](std::string s) { return r(s, "K:1", "K:0"); }, 7, "unknown cell"},
      {"token off its column", [](std::string s) { return r(s, " .    K:1", " .     K:1"); }, 7, "between cells"},
      {"hole left blank", [](std::string s) { return r(s, "[W]", "   "); }, 15, "missing cell"},
      {"map too short", [](std::string s) { return r(s, "end\n", ""); }, 2, "no \"end\""},
      {"field twice", [](std::string s) { return s + "ShapeClasses = 4\n"; }, 43, "given twice"},
      {"not a number", [](std::string s) { return r(s, "ShapeClasses = 3", "ShapeClasses = three"); }, 0, "not a whole number"},
      {"unknown colour letter", [](std::string s) { return r(s, "r y g", "r y q"); }, 0, "not a colour letter"},
      {"unknown line", [](std::string s) { return s + "Colours = r\n"; }, 43, "unknown line"},
      {"missing field", [](std::string s) { return r(s, "TimeSeconds = 30\n", ""); }, 0, "TimeSeconds is missing"},
      {"text outside Windows-1252", [](std::string s) { return s + "Note2 = \xE2\x88\x9E\n"; }, 43, "Windows-1252"},
  };
  for (const Case& c : cases) {
    std::string source = c.edit(LevelText().Text());
    SourceErrors errors;
    LevelLines lines;
    Parse_Level_Source(source, lines, errors);
    std::string all = Joined(errors);
    EXPECT_NE(all.find(c.reason), std::string::npos) << c.name << ":\n" << all;
    // A line of 0 means the error has no position to check.
    if (c.line) EXPECT_NE(all.find("level:" + std::to_string(c.line) + ":"), std::string::npos) << c.name << ":\n" << all;
  }
}

TEST(LevelValidator, RefusesDataThatBreaksTheRules) {
  struct Case {
    const char* name;
    void (*edit)(LevelText&);
    int level;
    const char* reason;  // nullptr: accepted
  };
  // Each case is compiled in full. A null reason means the level must compile with no errors at
  // all.
  const Case cases[] = {
      {"a plain level", [](LevelText&) {}, 5, nullptr},
      {"no colour", [](LevelText& t) { t.fields["ColourMask"] = ""; }, 5, "allows no colour"},
      {"only multi before level 4", [](LevelText& t) { t.fields["ColourMask"] = "m"; }, 3, "well 4"},
      {"only multi from level 4", [](LevelText& t) { t.fields["ColourMask"] = "m"; }, 4, nullptr},
      {"sixteen classes", [](LevelText& t) { t.fields["ShapeClasses"] = "16"; }, 5, "ShapeClasses"},
      {"no class", [](LevelText& t) { t.fields["ShapeClasses"] = "0"; }, 5, "ShapeClasses"},
      {"fifteen classes", [](LevelText& t) { t.fields["ShapeClasses"] = "15"; }, 5, nullptr},
      {"long note", [](LevelText& t) { t.fields["Note3"] = std::string(51, 'x'); }, 5, "longer than 50"},
      {"fifty-character note", [](LevelText& t) { t.fields["Note3"] = std::string(50, 'x'); }, 5, nullptr},
      {"bottom row shown", [](LevelText& t) { t.cells[{4, 13}] = "( )"; }, 5, "outside the map area"},
      {"bottom row moved up", [](LevelText& t) { t.cells[{4, 13}] = "( )"; t.fields["MapOffsetY"] = "-17"; }, 5,
       nullptr},
      {"under the Cauldron", [](LevelText& t) { t.cells[{15, 12}] = "( )"; }, 5, "Cauldron"},
      {"no knight", [](LevelText& t) { t.cells[{2, 2}] = "[ ]"; }, 5, "no knight"},
      {"ball chance above 100", [](LevelText& t) { t.fields["CrystalBallChance"] = "101"; }, 5, "percentage"},
      {"seconds above 59", [](LevelText& t) { t.fields["TimeSeconds"] = "60"; }, 5, "0..59"},
  };
  for (const Case& c : cases) {
    LevelText text;
    c.edit(text);
    std::string all = Joined(Compile(text, c.level));
    if (c.reason)
      EXPECT_NE(all.find(c.reason), std::string::npos) << c.name << ":\n" << all;
    else
      EXPECT_EQ(all, "") << c.name;
  }
}

// Numbers near the 32-bit limit (inputs the fuzz target found): each is
// refused for its range alone, and no sum or position built from it wraps
// around into another verdict.
TEST(LevelValidator, HugeNumbersAreRefusedForTheirRangeOnly) {
  struct Case {
    const char* field;
    const char* value;
    const char* reason;
    const char* wrapped;  // the verdict a wrapped-around sum would add
  };
  // For each huge value, the range error must appear, and the verdict a wrapped sum would give
  // must not.
  const Case cases[] = {
      {"TimeMinutes", "2000000000", "TimeMinutes must be 0..99", "time limit is 0:00"},
      {"WellPieces", "2000000000 2000000000 10 5", "must be 0..999", "offer no piece"},
      {"MapOffsetY", "2147483647", "outside the map area", "Cauldron"},
  };
  for (const Case& c : cases) {
    LevelText text;
    text.fields[c.field] = c.value;
    std::string all = Joined(Compile(text));
    EXPECT_NE(all.find(c.reason), std::string::npos) << c.field << ":\n" << all;
    EXPECT_EQ(all.find(c.wrapped), std::string::npos) << c.field << ":\n" << all;
  }
}

// Knight at the top, white castle at the bottom of a vertical row.
TEST(LevelValidator, KnightsNeedAPossibleChainOfBridges) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> between;
    const char* colours;
    int level;
    bool reachable;
  };
  // Pass a knight needs at least two cells between it and the castle, with no hole. The colours
  // fixed along the way must be ones the wells can join: multi crystals in the mask or from well 4
  // at level 4 help hexes but not differently coloured stones. A brown castle can be crossed;
  // another knight castle cannot.
  const Case cases[] = {
      {"plain hexes", {"( )", "( )"}, "r y", 5, true},
      {"one cell is no bridge", {"( )"}, "r y", 5, false},
      {"a hole in the row", {"( )", " . ", "( )"}, "r y", 5, false},
      {"hexes of one colour", {"(r)", "(r)", "( )"}, "r y", 5, true},
      {"a hex of a colour the wells never give", {"(b)", "( )"}, "r y", 3, false},
      {"the same hex, multi crystals from well 4", {"(b)", "( )"}, "r y", 4, true},
      {"hexes of two colours, no multi crystal", {"(r)", "(y)"}, "r y", 3, false},
      {"hexes of two colours, multi crystals in the wells", {"(r)", "(y)"}, "m r y", 3, true},
      {"hexes of two colours, multi crystals from well 4", {"(r)", "(y)"}, "r y", 4, true},
      {"stones of two colours", {"{r}", "{y}"}, "m r y", 5, false},
      {"a multi stone joins any colour", {"{m}", "{y}", "(y)"}, "r y", 5, true},
      {"an item's crystal fixes its colour or vanishes", {"$01", "(y)"}, "r y", 3, true},
      {"a brown castle on the way", {"( )", "( )", "[ ]", "( )", "( )"}, "r", 5, true},
      {"a knight group on the way", {"( )", "( )", "K:1", "( )"}, "r", 5, false},
  };
  for (const Case& c : cases) {
    LevelText text(c.between);
    text.fields["ColourMask"] = c.colours;
    SourceErrors errors = Compile(text, c.level);
    bool refused = Joined(errors).find("no possible chain") != std::string::npos;
    EXPECT_EQ(!refused, c.reachable) << c.name << ":\n" << Joined(errors);
  }
}

TEST(LevelSources, ShippedLevelsCompileAndDrawBackToTheirMaps) {
  for (int n = 1; n <= kLevelCount; ++n) {
    std::string path = std::string(BRIVALE_LEVEL_SOURCES) + "/" + Level_Source_Name(n);
    auto bytes = Read_File(path);
    ASSERT_TRUE(bytes) << path;
    std::string text(bytes->begin(), bytes->end());
    SourceErrors errors;
    LevelRecord level = Compile_Level(n, text, errors);
    EXPECT_EQ(Describe(path, errors), "");
    EXPECT_TRUE(Level_Record_Sound(n, level)) << path;
    // The map text runs from just after "\nmap\n" up to and including the newline before
    // "\nend\n", which is what Draw_Level_Map must give back.
    auto begin = text.find("\nmap\n") + 5, end = text.find("\nend\n");
    EXPECT_EQ(Draw_Level_Map(level), text.substr(begin, end + 1 - begin)) << path;
  }
}
}  // namespace

// The shipped piece source with one size line replaced: sizes near the 32-bit
// limit (inputs the fuzz target found) are refused on their line, before any
// shape is built from them; the shipped sizes build every shape.
TEST(PieceSource, SizesOutsideAPictureAreRefusedOnTheirLine) {
  auto bytes = Read_File(BRIVALE_PIECE_SOURCE);
  ASSERT_TRUE(bytes);
  const std::string shipped(bytes->begin(), bytes->end());
  struct Case {
    const char* line;         // the line of the shipped source to replace
    const char* replacement;  // "" keeps it
    int line_number;          // where the error is expected (0: none)
  };
  // A case with no replacement expects the shipped text to parse and build every board and well
  // shape with no error.
  const Case cases[] = {
      {"board 40 34 31 17", "", 0},
      {"board 40 34 31 17", "board 40 34 31 -2147483648", 20},
      {"board 40 34 31 17", "board 40 34 2147483647 17", 20},
      {"well-piece 22 18 16 9", "well-piece 22 18 16 0", 21},
      {"well-piece 22 18 16 9", "well-piece 22 18 1001 9", 21},
      {"wells 90 90 90 35", "wells 90 90-2147483648 90 35", 23},
      {"wells 90 90 90 35", "wells 90 90 90 2147483647", 23},
  };
  for (const Case& c : cases) {
    std::string text = shipped;
    const std::size_t at = text.find(c.line);
    ASSERT_NE(at, std::string::npos) << c.line;
    // The shipped source must contain the line, checked above, before it is replaced.
    if (*c.replacement) text.replace(at, std::string(c.line).size(), c.replacement);
    SourceErrors errors;
    PieceSource source = Parse_Piece_Source(text, errors);
    if (c.line_number == 0) {
      EXPECT_TRUE(errors.empty()) << Describe("pieces.txt", errors);
      ShapeTable board{};
      WellShapeTable well{};
      Build_Shapes(source, board, well, errors);
      EXPECT_TRUE(errors.empty()) << Describe("pieces.txt", errors);
      continue;
    }
    // Only the first error is checked, on the replaced line and with the size-range reason.
    ASSERT_FALSE(errors.empty()) << c.replacement;
    EXPECT_EQ(errors.front().line, c.line_number) << Describe("pieces.txt", errors);
    EXPECT_NE(errors.front().reason.find("1 to 1000 pixels"), std::string::npos) << errors.front().reason;
  }
}
