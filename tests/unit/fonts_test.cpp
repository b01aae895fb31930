// Bitmap fonts: the character-to-cell rules, glyph placement and advances,
// and reading the width files, on small hand-made sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "support/bmp_fixture.h"

namespace {

constexpr Pixel kGround = Rgb(10, 20, 30);

// Cell k of a sheet is filled with the colour Rgb(k, 200, 100), so a pixel
// of the target tells which cell was drawn there.
Pixel Cell_Colour(int cell) { return Rgb(cell, 200, 100); }

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fonts = FontsState{}; }
  void TearDown() override { Fonts = FontsState{}; }

  // A sheet for `font` with the font's own grid; cells cell_w x cell_h, each
  // filled with its colour except a magenta column at its left edge.
  void Make_Sheet(int font, int cell_w, int cell_h) {
    const FontFile& f = Font_Table(font);
    Surface s(cell_w * f.columns, cell_h * f.rows, kMagenta);
    for (int cell = 1; cell <= f.columns * f.rows; ++cell) {
      const int x0 = ((cell - 1) % f.columns) * cell_w, y0 = ((cell - 1) / f.columns) * cell_h;
      Fill(s, {x0 + 1, y0, cell_w - 1, cell_h}, Cell_Colour(cell));
    }
    const std::string path = folder / f.sheet;
    Write_Bytes(path, Encode_Bmp(s));
    ASSERT_TRUE(Fonts.Sheets[std::size_t(font)].CreateFromFile(path, f.columns, f.rows, "", kMagenta));
  }

  void Write_Widths(const std::string& name, const std::string& content) { Write_Bytes(folder / name, {content.begin(), content.end()}); }

  // Every cell of the font gets width `w` (before the adjustment).
  void Uniform_Widths(int font, int w) {
    std::string content;
    for (int i = 0; i < kFontCells; ++i) content += std::to_string(w) + "\r\n";
    Write_Widths(Font_Table(font).widths, content);
    Load_Font_Widths(folder / Font_Table(font).widths, font);
  }

  TempFolder folder;
};

TEST_F(FontsTest, CharacterCellsFollowTheFontKind) {
  struct Case {
    unsigned char c;
    int font, cell;
  } cases[] = {
      // number fonts: code - 47, nothing outside 0..112
      {'0', 1, 1}, {'9', 1, 10}, {':', 1, 11}, {';', 1, 12}, {'<', 0, 13}, {'=', 0, 14},
      {' ', 2, 0}, {'/', 2, 0}, {0xA0, 2, 0} /* 160 - 47 > 112 */, {'a', 7, 50},
      // text fonts: code - 31 inside the set, own cells for the six letters
      {'!', 4, 2}, {'"', 4, 3}, {'#', 4, 4}, {'\'', 4, 8}, {'A', 3, 34}, {'a', 9, 66}, {'|', 5, 93},
      {'\\', 4, 61}, {'?', 4, 32}, {0xE5, 4, 97}, {0xE4, 4, 98}, {0xF6, 4, 99}, {0xC5, 3, 100},
      {0xC4, 4, 101}, {0xD6, 4, 102},
      // outside the text set
      {'$', 4, 0}, {'%', 3, 0}, {'&', 9, 0}, {'*', 4, 0}, {'@', 4, 0}, {'_', 4, 64}, {'[', 3, 60}, {']', 9, 62}, {'=', 5, 30}, {0xE9, 3, 0}, {'~', 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Font_Cell(c.c, c.font), c.cell) << "char " << int(c.c) << " font " << c.font;
  EXPECT_EQ(Font_Cell('A', 11), 0);
  EXPECT_EQ(Font_Cell('A', -1), 0);
}

TEST_F(FontsTest, TextWidthsUseTheAdjustedWidthFile) {
  // font2.ini serves fonts 4 (+1) and 5 (+3); font1.ini fonts 3 (-1) and 9 (0).
  std::vector<int> w(kFontCells + 1, 0);
  w[34] = 11;  // A
  w[35] = 9;   // B
  w[66] = 7;   // a
  std::string content;
  for (int cell = 1; cell <= kFontCells; ++cell) content += std::to_string(w[std::size_t(cell)]) + (cell % 16 ? "," : "\n");
  Write_Widths("font2.ini", content);
  Write_Widths("font1.ini", content);
  Load_Font_Widths(folder / "font2.ini", 4);
  Load_Font_Widths(folder / "font2.ini", 5);
  Load_Font_Widths(folder / "font1.ini", 3);
  Load_Font_Widths(folder / "font1.ini", 9);

  EXPECT_EQ(Fonts.FontWidths[4][34], 12);
  EXPECT_EQ(Fonts.FontWidths[5][34], 14);
  EXPECT_EQ(Fonts.FontWidths[3][34], 10);
  EXPECT_EQ(Fonts.FontWidths[9][34], 11);

  // "A B" in font 4: w(A) - 1 + 7 + w(B) - 1 with the file's widths + 1.
  EXPECT_EQ(Text_Width("A B", 4), (11 + 1) - 1 + 7 + (9 + 1) - 1);
  EXPECT_EQ(Text_Width("A B", 5), (11 + 3) - 1 + 7 + (9 + 3) - 1);
  EXPECT_EQ(Text_Width("Aa", 3), (11 - 1) - 1 + (7 - 1) - 1);
  // Characters outside the set add nothing; spaces always 7.
  EXPECT_EQ(Text_Width("A$B", 4), Text_Width("AB", 4));
  EXPECT_EQ(Text_Width("\xE9", 3), 0);
  EXPECT_EQ(Text_Width("   ", 9), 21);
  EXPECT_EQ(Text_Width("", 4), 0);
  EXPECT_EQ(Text_Width("AB", 12), 0);
}

TEST_F(FontsTest, NumberFontsAdvanceByTheFullWidthAndSkipOtherCharacters) {
  Uniform_Widths(1, 8);
  EXPECT_EQ(Text_Width("12;345", 1), 6 * 8);
  EXPECT_EQ(Text_Width("1 2", 1), 16);       // a space adds nothing
  EXPECT_EQ(Text_Width("1/2", 1), 16);       // "/" is cell 0: width 0
  EXPECT_EQ(Text_Width("1\xC3" "2", 1), 16);  // code 195: cell 148, outside
}

TEST_F(FontsTest, DrawingPutsEachCellCentredOnItsVisiblePart) {
  // Cells 8 wide; widths 6: each glyph is drawn 1 pixel left of the pen.
  Make_Sheet(1, 8, 5);
  Uniform_Widths(1, 6);
  Surface target(100, 10, kGround);
  Draw_Text("12;345", 20, 2, target, 1);
  const int cells[] = {2, 3, 12, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    // The cell's colour starts one pixel right of its left edge (x' + 1 = pen).
    EXPECT_EQ(target.At(20 + 6 * i + 2, 4), Cell_Colour(cells[i])) << "glyph " << i;
  }
  EXPECT_EQ(target.At(19, 4), kGround);  // cell 2's magenta edge column is transparent
  EXPECT_EQ(target.At(20 + 36 + 2, 4), kGround);
  EXPECT_EQ(target.At(30, 1), kGround);  // above the cells' top
  EXPECT_EQ(target.At(30, 7), kGround);  // below

  // A space in a number font draws nothing and moves nothing.
  Surface spaced(100, 10, kGround);
  Draw_Text("1 2", 20, 2, spaced, 1);
  EXPECT_EQ(spaced.At(20 + 2, 4), Cell_Colour(2));
  EXPECT_EQ(spaced.At(26 + 2, 4), Cell_Colour(3));
  EXPECT_EQ(spaced.At(32 + 2, 4), kGround);
}

TEST_F(FontsTest, TextGlyphsOverlapByOnePixelAndUseTheirOwnCells) {
  Make_Sheet(3, 12, 6);
  Uniform_Widths(3, 9);  // font 3: 9 - 1 = 8 visible; drawn at pen - floor((12 - 8) / 2)
  Surface target(120, 10, kGround);
  Draw_Text("\xC5" "\xE9" "a", 10, 1, target, 3);  // Å, é (skipped), a
  EXPECT_EQ(target.At(10 - 2 + 1, 3), Cell_Colour(100));
  // "a" follows at 10 + 8 - 1: é moved nothing.
  EXPECT_EQ(target.At(17 - 2 + 1, 3), Cell_Colour(66));
  EXPECT_EQ(target.At(17 - 2 + 11, 3), Cell_Colour(66));
  EXPECT_EQ(target.At(17 - 2 + 12, 3), kGround);
}

TEST_F(FontsTest, GlyphWiderThanItsCellStillStartsWhereTheRuleSays) {
  // width 11 in cells of 8: x' = x - floor(-3 / 2) = x + 2
  Make_Sheet(2, 8, 4);
  Uniform_Widths(2, 11);
  Surface target(60, 6, kGround);
  Draw_Text("7", 20, 0, target, 2);
  EXPECT_EQ(target.At(22, 1), kGround);  // the cell's transparent edge column
  EXPECT_EQ(target.At(23, 1), Cell_Colour(8));
  EXPECT_EQ(target.At(22 + 7, 1), Cell_Colour(8));
  EXPECT_EQ(target.At(22 + 8, 1), kGround);
}

TEST_F(FontsTest, MissingSheetDrawsNothingButStillAdvances) {
  Uniform_Widths(4, 5);
  Surface target(40, 10, kGround);
  Draw_Text("AB", 0, 0, target, 4);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(target.At(x, y), kGround);
  EXPECT_EQ(Text_Width("AB", 4), 2 * (5 + 1 - 1));
  Draw_Text("A", 0, 0, target, 11);  // no such font: nothing happens
}

TEST_F(FontsTest, WidthFileReadingRules) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::pair<int, int>> expect;  // (cell, width) in font 4 (+1)
  } cases[] = {
      {"commas and line breaks mixed", "3,4\r\n5\n\n6, 7 ,8\n", {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {7, 0}}},
      {"reading stops at a field that is no number", "3,4,x5,6", {{1, 4}, {2, 5}, {3, 0}, {4, 0}}},
      {"a number too large for a width stops reading too", "3,99999999999,6", {{1, 4}, {2, 0}, {3, 0}}},
      {"signs", "-2,+3", {{1, -1}, {2, 4}}},
      {"widths of -1000..1000 are read", "1000,-1000", {{1, 1001}, {2, -999}}},
      {"a larger number stops reading (the adjustment would overflow it)", "3,2147483647,6", {{1, 4}, {2, 0}, {3, 0}}},
      {"so does a smaller one", "3,-1001,6", {{1, 4}, {2, 0}}},
      {"empty file", "", {{1, 0}}},
  };
  for (const Case& c : cases) {
    Write_Widths("w.ini", c.content);
    Fonts.FontWidths[4].fill(77);
    Load_Font_Widths(folder / "w.ini", 4);
    for (auto [cell, width] : c.expect) EXPECT_EQ(Fonts.FontWidths[4][std::size_t(cell)], width) << c.name << " cell " << cell;
    EXPECT_EQ(Fonts.FontWidths[4][0], 0) << c.name;
  }
}

TEST_F(FontsTest, AtMost112WidthsAreRead) {
  std::string content;
  for (int i = 1; i <= 130; ++i) content += std::to_string(i) + ",";
  Write_Widths("many.ini", content);
  Load_Font_Widths(folder / "many.ini", 3);
  EXPECT_EQ(Fonts.FontWidths[3][1], 0);
  EXPECT_EQ(Fonts.FontWidths[3][112], 111);
  EXPECT_EQ(Fonts.FontWidths[4][0], 0);  // the next font's row is untouched
  EXPECT_EQ(Fonts.FontWidths[4][1], 0);
}

TEST_F(FontsTest, MissingWidthFileLeavesZeros) {
  Fonts.FontWidths[6].fill(5);
  Load_Font_Widths(folder / "none.ini", 6);
  for (int w : Fonts.FontWidths[6]) EXPECT_EQ(w, 0);
  // Number font: every glyph at the same place, no advance.
  EXPECT_EQ(Text_Width("123", 6), 0);
  // Text font: each glyph moves the pen one pixel left.
  Load_Font_Widths(folder / "none.ini", 4);
  EXPECT_EQ(Text_Width("abc", 4), -3);
}

TEST_F(FontsTest, CentringRoundsHalvesToEven) {
  std::string content;
  for (int cell = 1; cell <= kFontCells; ++cell) content += (cell == 34 ? "4" : cell == 35 ? "5" : "0") + std::string("\n");
  Write_Widths("font2.ini", content);
  Load_Font_Widths(folder / "font2.ini", 4);  // A: 5 wide, advance 4; B: 6 wide, advance 5
  EXPECT_EQ(Centred_Text_Left("A", 100, 4), 98);         // 100 - 2
  EXPECT_EQ(Centred_Text_Left("B", 100, 4), 98);         // 100 - 2.5 = 97.5 -> 98
  EXPECT_EQ(Centred_Text_Left("B", 101, 4), 98);         // 98.5 -> 98
  EXPECT_EQ(Centred_Text_Left("AB B", 397, 4), 386);     // width 4 + 5 + 7 + 5 = 21: 386.5 -> 386
}

}  // namespace
