// The eleven bitmap fonts (0..10): each a sprite sheet with one glyph per
// cell (magenta transparent) and a width file giving every glyph's visible
// width. Fonts 3, 4, 5 and 9 are text fonts of 112 cells; the others are
// number fonts whose first cell is the digit "0". Texts are Windows-1252.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gfx/pictures.h"

constexpr int kFontCount = 11;
constexpr int kFontCells = 112;

// One row of the font table: sheet file, grid, width file and the
// adjustment added to every width read from that file.
struct FontFile {
  const char* sheet;
  int columns, rows;
  const char* widths;
  int adjust;
  bool text;
};
const FontFile& Font_Table(int font);  // font 0..10

struct FontsState {
  // Widths by font 0..10 and cell 0..112; cell 0 is never set.
  std::array<std::array<int, kFontCells + 1>, kFontCount> FontWidths{};
  std::array<cSpriteBitmaps, kFontCount> Sheets;
};
extern FontsState Fonts;

// The cell that draws the character in the font, or 0 when the character
// is skipped (outside a text font's set, or outside 0..112 in a number font).
int Font_Cell(unsigned char character, int font);

// No glyph is wider than this; a larger number in a width file is no width.
constexpr int kMostGlyphWidth = 1000;

// Reads the text of a width file into FontWidths[font]: whole numbers
// separated by commas or line breaks, at most 112 of them, each raised by the
// font's adjustment. Reading stops at the first field that is not a whole
// number of -1000..1000; the widths read before it stay, the rest are 0.
void Parse_Font_Widths(std::string_view text, int font);
// The same from a file; a missing file leaves the widths at 0.
void Load_Font_Widths(const std::string& file, int font);

// Draws the text with its left edge at x and the top of the cells at y.
void Draw_Text(std::string_view text, int x, int y, Surface& target, int font);
// The width Draw_Text advances over the text.
int Text_Width(std::string_view text, int font);
// Left edge of a text centred on `centre`: centre - width / 2, halves to even.
int Centred_Text_Left(std::string_view text, int centre, int font);

// Loads the eleven sheets and their width files from the images folder,
// calling `step` (the loading indicator) after each font.
void Load_Fonts(const std::string& images_folder, void (*step)());
