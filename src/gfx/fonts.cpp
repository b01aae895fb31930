#include "gfx/fonts.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "common/conventions.h"

FontsState Fonts;

namespace {

const FontFile kFonts[kFontCount] = {
    {"font3.bmp", 14, 1, "font3.ini", 0, false},  {"font4.bmp", 12, 1, "font4.ini", 0, false},
    {"font5.bmp", 10, 1, "font5.ini", 0, false},  {"font1.bmp", 16, 7, "font1.ini", -1, true},
    {"font2.bmp", 16, 7, "font2.ini", 1, true},   {"font6.bmp", 16, 7, "font2.ini", 3, true},
    {"font7.bmp", 10, 1, "font7.ini", 0, false},  {"font8.bmp", 11, 1, "font8.ini", 0, false},
    {"font9.bmp", 12, 1, "font3.ini", 0, false},  {"font10.bmp", 16, 7, "font1.ini", 0, true},
    {"font11.bmp", 11, 1, "font8.ini", 0, false},
};

// A width file is a few hundred bytes; anything far larger is not one.
constexpr std::streamsize kMaxWidthFile = 64 * 1024;
constexpr int kSpaceAdvance = 7;

bool Valid_Font(int font) { return font >= 0 && font < kFontCount; }

// The text fonts' character set: space, digits, letters, the marks
// + ! # ' ( ) , - . / : ; ? \ | " and å ä ö Å Ä Ö (Windows-1252), and
// [ ] = _ besides, so that a setting's name ("[Online] Server=",
// BRIVALE_HOF_SERVER) can be written as the player types it.
int Text_Cell(unsigned char c) {
  if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return c - 31;
  switch (c) {
    case '+': case '!': case '#': case '\'': case '(': case ')': case ',': case '-':
    case '.': case '/': case ':': case ';': case '?': case '\\': case '|': case '"':
    case '[': case ']': case '=': case '_':
      return c - 31;
    case 0xE5: return 97;   // å
    case 0xE4: return 98;   // ä
    case 0xF6: return 99;   // ö
    case 0xC5: return 100;  // Å
    case 0xC4: return 101;  // Ä
    case 0xD6: return 102;  // Ö
    default: return 0;
  }
}

int Floor_Half(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// Walks the text as Draw_Text does: `glyph(cell, left, width)` for every
// drawn glyph; returns the total advance.
template <typename Glyph>
int Walk(std::string_view text, int font, Glyph glyph) {
  if (!Valid_Font(font)) return 0;
  const bool is_text = kFonts[font].text;
  const auto& widths = Fonts.FontWidths[font];
  int x = 0;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (is_text && c == ' ') {
      x += kSpaceAdvance;
      continue;
    }
    // Cell 0 (the "/" of a number font) has width 0 and no picture, so it
    // is skipped like a character outside the font.
    const int cell = Font_Cell(c, font);
    if (cell == 0) continue;
    const int w = widths[std::size_t(cell)];
    glyph(cell, x, w);
    x += is_text ? w - 1 : w;
  }
  return x;
}

}  // namespace

const FontFile& Font_Table(int font) { return kFonts[Valid_Font(font) ? font : 0]; }

int Font_Cell(unsigned char character, int font) {
  if (!Valid_Font(font)) return 0;
  if (kFonts[font].text) return Text_Cell(character);
  const int cell = int(character) - 47;
  return cell >= 0 && cell <= kFontCells ? cell : 0;
}

void Parse_Font_Widths(std::string_view content, int font) {
  if (!Valid_Font(font)) return;
  auto& widths = Fonts.FontWidths[font];
  widths.fill(0);
  int cell = 1;
  std::size_t pos = 0;
  while (pos < content.size() && cell <= kFontCells) {
    std::size_t end = content.find_first_of(",\r\n", pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view field = content.substr(pos, end - pos);
    pos = end + 1;
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    if (field.empty()) continue;  // blank line, or the break after a comma
    if (field.front() == '+') field.remove_prefix(1);
    int value = 0;
    auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || rest != field.data() + field.size()) return;
    if (value < -kMostGlyphWidth || value > kMostGlyphWidth) return;
    widths[std::size_t(cell++)] = value + kFonts[font].adjust;
  }
}

void Load_Font_Widths(const std::string& file, int font) {
  if (!Valid_Font(font)) return;
  Fonts.FontWidths[font].fill(0);
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::string content;
  content.resize(std::size_t(kMaxWidthFile));
  in.read(content.data(), kMaxWidthFile);
  content.resize(std::size_t(in.gcount()));
  Parse_Font_Widths(content, font);
}

void Draw_Text(std::string_view text, int x, int y, Surface& target, int font) {
  if (!Valid_Font(font)) return;
  cSpriteBitmaps& sheet = Fonts.Sheets[std::size_t(font)];
  Walk(text, font, [&](int cell, int left, int w) {
    // The glyph's visible part is centred in its cell.
    sheet.TransparentDraw(target, x + left - Floor_Half(sheet.CellWidth() - w), y, cell, false);
  });
}

int Text_Width(std::string_view text, int font) {
  return Walk(text, font, [](int, int, int) {});
}

int Centred_Text_Left(std::string_view text, int centre, int font) {
  return int(Round_Div(2 * std::int64_t(centre) - Text_Width(text, font), 2));
}

void Load_Fonts(const std::string& images_folder, void (*step)()) {
  for (int font = 0; font < kFontCount; ++font) {
    const FontFile& f = kFonts[font];
    Fonts.Sheets[std::size_t(font)].CreateFromFile(images_folder + "/" + f.sheet, f.columns, f.rows, "", kMagenta);
    Load_Font_Widths(images_folder + "/" + f.widths, font);
    if (step) step();
  }
}
