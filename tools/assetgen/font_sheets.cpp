#include "font_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "glyphs.h"
#include "keyed.h"

namespace fonts {

namespace {

using glyphs::Glyph;
using Glyphs = std::vector<Glyph>;  // by cell; index 0 unused, Empty() for blank cells

constexpr int kTextColumns = 16, kTextRows = 7, kTextCells = 112;
constexpr int kSpaceWidth = 7;

// --- Characters -----------------------------------------------------------

// The Unicode character of a text cell; 0 for cells outside the set (and
// for cell 1, the space, which is never drawn).
unsigned long TextCodepoint(int cell) {
  static const unsigned long kNordic[6] = {0xE5, 0xE4, 0xF6, 0xC5, 0xC4, 0xD6};  // å ä ö Å Ä Ö
  if (cell >= 97 && cell <= 102) return kNordic[cell - 97];
  if (cell < 2 || cell > 96) return 0;
  const int c = cell + 31;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return c;
  return std::strchr("+!#'(),-./:;?\\|\"[]=_", c) ? c : 0;
}

// What a number font shows in its cells 1.. (digits first).
enum class Mark { Colon, Comma, Minus, SmallP, Slash, Blank };

// Lining figures: tabular ones for the number fonts (a counting score does
// not jitter), proportional ones in running text.
unsigned long DigitGlyph(art::Face face, int digit, const char* variant = ".tablining") {
  static const char* kNames[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  const std::string name = std::string(kNames[digit]) + variant;
  const unsigned long index = art::GlyphIndex(face, name.c_str());
  return index ? index : art::GlyphIndexOf(face, '0' + digit);
}

unsigned long TextGlyph(art::Face face, unsigned long codepoint) {
  if (codepoint >= '0' && codepoint <= '9') return DigitGlyph(face, int(codepoint - '0'), ".lnum");
  return art::GlyphIndexOf(face, codepoint);
}

unsigned long MarkGlyph(art::Face face, Mark mark) {
  switch (mark) {
    case Mark::Colon: return art::GlyphIndexOf(face, ':');
    case Mark::Comma: return art::GlyphIndexOf(face, ',');
    case Mark::Minus: return art::GlyphIndexOf(face, 0x2212);
    case Mark::SmallP: return art::GlyphIndex(face, "p.sc");
    case Mark::Slash: return art::GlyphIndexOf(face, '/');
    case Mark::Blank: return 0;
  }
  return 0;
}

// --- Colours --------------------------------------------------------------

glyphs::Fill Solid(art::Rgb c) {
  return [c](int) { return c; };
}

// Gold leaf on letters `height` pixels tall: a glint at the top, deeper
// gold towards the baseline.
glyphs::Fill Gilded(int height) {
  return [height](int row) {
    const double u = std::clamp((row + height) / static_cast<double>(std::max(1, height)), 0.0, 1.0);
    return u < 0.35 ? art::Mix(art::kGoldGlint, art::kGoldLight, u / 0.35)
                    : art::Mix(art::kGoldLight, art::kGoldDark, (u - 0.35) / 0.65);
  };
}

// A colour from light at the top to `deep` at the baseline.
glyphs::Fill Shaded(art::Rgb light, art::Rgb deep, int height) {
  return [=](int row) {
    const double u = std::clamp((row + height) / static_cast<double>(std::max(1, height)), 0.0, 1.0);
    return art::Mix(light, deep, u);
  };
}

constexpr art::Rgb kPopupShadow = art::FromBytes(96, 66, 40);
constexpr art::Rgb kSilver = art::FromBytes(236, 232, 222);
constexpr art::Rgb kSilverDeep = art::FromBytes(150, 150, 158);
constexpr art::Rgb kLossLight = art::FromBytes(255, 150, 120);
constexpr art::Rgb kLoss = art::FromBytes(196, 28, 24);
constexpr art::Rgb kEmber = art::FromBytes(255, 190, 96);
constexpr art::Rgb kEmberDeep = art::FromBytes(206, 70, 16);

// --- Rendering ------------------------------------------------------------

struct Weight {
  art::Face face;
  double size;
  double embolden;
  int threshold;  // coverage (0..255) that becomes ink
};

// A glyph in its final colours; `outline` adds the dark ring.
Glyph Make(const Weight& weight, unsigned long index, const glyphs::Fill& fill, art::Rgb edge, bool text_box,
           bool outline) {
  if (index == 0) return Glyph{};
  const glyphs::Coverage c = glyphs::Render(weight.face, weight.size, index, weight.embolden);
  Glyph g = glyphs::FromCoverage(c, weight.threshold, fill, outline ? art::kOutline : edge, text_box);
  return outline ? glyphs::Outlined(g, art::kOutline) : g;
}

Glyphs TextGlyphs(const Weight& weight, const glyphs::Fill& fill, art::Rgb edge, bool outline) {
  Glyphs out(kTextCells + 1);
  for (int cell = 1; cell <= kTextCells; ++cell)
    if (const unsigned long cp = TextCodepoint(cell))
      out[std::size_t(cell)] = Make(weight, TextGlyph(weight.face, cp), fill, edge, true, outline);
  return out;
}

Glyphs NumberGlyphs(const Weight& weight, const std::vector<Mark>& marks, const glyphs::Fill& fill) {
  Glyphs out(11 + marks.size());
  for (int d = 0; d < 10; ++d) out[std::size_t(d + 1)] = Make(weight, DigitGlyph(weight.face, d), fill, {}, false, true);
  for (std::size_t i = 0; i < marks.size(); ++i)
    out[11 + i] = Make(weight, MarkGlyph(weight.face, marks[i]), fill, {}, false, true);
  return out;
}

// Ink rows (relative to the baseline) of the given cells.
struct Rows {
  int top = 0, bottom = -1;
  int Height() const { return bottom - top + 1; }
};

Rows InkRows(const Glyphs& glyphs, const std::vector<int>& cells) {
  Rows r{1 << 20, -(1 << 20)};
  for (int cell : cells) {
    const Glyph& g = glyphs[std::size_t(cell)];
    if (g.Empty()) continue;
    r.top = std::min(r.top, g.InkTop());
    r.bottom = std::max(r.bottom, g.InkBottom());
  }
  return r;
}

std::vector<int> AllCells(const Glyphs& glyphs) {
  std::vector<int> cells;
  for (std::size_t i = 1; i < glyphs.size(); ++i)
    if (!glyphs[i].Empty()) cells.push_back(int(i));
  return cells;
}

std::vector<int> CellsOf(const char* text) {
  std::vector<int> cells;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') cells.push_back(static_cast<unsigned char>(*p) - 31);
  return cells;
}

// The largest size (from `start` down, in quarter pixels) whose glyphs
// satisfy `fits`.
template <typename Build, typename Fits>
double LargestSize(double start, Build build, Fits fits) {
  for (double size = start; size > 6; size -= 0.25)
    if (fits(build(size))) return size;
  std::fprintf(stderr, "assetgen: no font size fits\n");
  std::exit(1);
}

// Puts the glyphs into a keyed sheet: every visible box centred in its
// cell (left at floor((cell width - box width) / 2)), every baseline on
// row `baseline`. Exits when a glyph does not fit its cell.
Sheet Assemble(const std::string& file, int columns, int rows, const Glyphs& glyphs, int baseline, int cell_h) {
  int widest = 0;
  for (const Glyph& g : glyphs) widest = std::max(widest, g.box_width);
  Sheet sheet{file, columns, rows, widest + 2 + (widest % 2), cell_h, {}, std::vector<int>(glyphs.size(), 0)};
  const keyed::Grid grid{columns, rows, sheet.cell_w, sheet.cell_h};
  sheet.picture = keyed::NewSheet(grid, keyed::Key::Magenta);
  cairo_surface_t* s = sheet.picture.get();
  for (std::size_t cell = 1; cell < glyphs.size(); ++cell) {
    const Glyph& g = glyphs[cell];
    if (g.Empty()) continue;
    sheet.widths[cell] = g.box_width;
    const canvas::Rect r = grid.Cell(int(cell));
    const int dx = r.x + static_cast<int>(std::floor((grid.cell_w - g.box_width) / 2.0)) - g.box_left;
    const int dy = r.y + baseline - g.baseline;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        if (!g.Ink(x, y)) continue;
        const int px = dx + x, py = dy + y;
        if (px < r.x || py < r.y || px >= r.x + r.w || py >= r.y + r.h) {
          std::fprintf(stderr, "assetgen: glyph %zu of %s does not fit its cell\n", cell, file.c_str());
          std::exit(1);
        }
        const art::Rgb c = keyed::ClearOfKey(g.colour[std::size_t(y) * g.w + x], keyed::Key::Magenta);
        canvas::SetPixel(s, px, py, {static_cast<std::uint8_t>(std::lround(c.r * 255)),
                                     static_cast<std::uint8_t>(std::lround(c.g * 255)),
                                     static_cast<std::uint8_t>(std::lround(c.b * 255)), 255});
      }
  }
  return sheet;
}

// A width file: the value of each cell is the game's width minus the
// adjustment it adds when reading. Blank cells hold 0; the space (cell 1 of
// a text font) holds its fixed advance.
WidthFile Widths(const std::string& file, const Sheet& sheet, int adjust, bool text) {
  WidthFile out{file, {}};
  for (std::size_t cell = 1; cell < sheet.widths.size(); ++cell) {
    int v = sheet.widths[cell] ? sheet.widths[cell] - adjust : 0;
    if (text && cell == 1) v = kSpaceWidth;
    out.content += std::to_string(v);
    out.content += (cell % 16 == 0 || cell + 1 == sheet.widths.size()) ? "\r\n" : ",";
  }
  return out;
}

// Shared width files must describe both sheets that read them.
void CheckShared(const Sheet& a, int adjust_a, const Sheet& b, int adjust_b) {
  for (std::size_t cell = 1; cell < b.widths.size(); ++cell) {
    if (!a.widths[cell] && !b.widths[cell]) continue;
    if (a.widths[cell] - adjust_a != b.widths[cell] - adjust_b) {
      std::fprintf(stderr, "assetgen: %s and %s disagree on the width of cell %zu\n", a.file.c_str(),
                   b.file.c_str(), cell);
      std::exit(1);
    }
  }
}

// --- The fonts --------------------------------------------------------------

// Font 4 (font2.bmp): the book text of dialogs, lists, the story and the
// hints: dark ink on parchment. Every glyph's ink lies in cell rows 7..24
// (the story reveals only those rows; the Hall of Fame rows need the top
// five rows empty).
// Font 5 (font6.bmp): the same letters in gold with a dark outline, for the
// menu's greeting (ink in rows 6..25).
void TextFonts(Sheet& font2, Sheet& font6) {
  const glyphs::Fill ink = Solid(art::kInk);
  auto build = [&](double size) {
    return TextGlyphs({art::Face::TextSmall, size, 0.15, 80}, ink, art::kParchment, false);
  };
  const double size = LargestSize(18, build, [](const Glyphs& g) { return InkRows(g, AllCells(g)).Height() <= 18; });
  const Weight weight{art::Face::TextSmall, size, 0.15, 80};
  const Glyphs book = build(size);
  const int baseline = 7 - InkRows(book, AllCells(book)).top;
  font2 = Assemble("font2.bmp", kTextColumns, kTextRows, book, baseline, 26);

  const Rows rows = InkRows(book, CellsOf("Hk"));
  Glyphs gilded = TextGlyphs(weight, Gilded(-rows.top), art::kOutline, true);
  font6 = Assemble("font6.bmp", kTextColumns, kTextRows, gilded, baseline, 27);
}

// Font 3 (font1.bmp): the points that rise over the map: gold with a dark
// outline, the characters it shows ("0".."9", ",", "p", "Knight", "Split",
// "Baron", "to Baron", "to Lord") in cell rows 6..26.
// Font 9 (font10.bmp): the same with a soft shadow, for the progress map.
void PopupFonts(Sheet& font1, Sheet& font10) {
  const std::vector<int> used = CellsOf("0123456789,pKnightSplitBarontoLord");
  auto build = [&](double size) {
    return TextGlyphs({art::Face::Text, size, 0.55, 96}, Gilded(int(size * 0.66)), art::kOutline, true);
  };
  const double size = LargestSize(24, build, [&](const Glyphs& g) { return InkRows(g, used).Height() <= 21; });
  const Glyphs popup = build(size);
  const int baseline = 6 - InkRows(popup, used).top;
  const Rows all = InkRows(popup, AllCells(popup));
  const int top_pad = std::max(0, -(baseline + all.top));  // letters like Å reach above row 6
  font1 = Assemble("font1.bmp", kTextColumns, kTextRows, popup, baseline + top_pad,
                   std::max(27, baseline + top_pad + all.bottom + 1));
  Glyphs shadowed(popup.size());
  for (std::size_t i = 1; i < popup.size(); ++i) shadowed[i] = glyphs::Shadowed(popup[i], kPopupShadow);
  font10 = Assemble("font10.bmp", kTextColumns, kTextRows, shadowed, baseline + top_pad,
                    font1.cell_h + 1);
}

// The largest size at which the digits and marks of a number font span at
// most `rows` rows.
double NumberSize(art::Face face, double embolden, int rows, const std::vector<Mark>& marks) {
  auto build = [&](double size) { return NumberGlyphs({face, size, embolden, 100}, marks, Solid(art::kGold)); };
  return LargestSize(40, build, [&](const Glyphs& g) { return InkRows(g, AllCells(g)).Height() <= rows; });
}

// A number font at `size`, its ink starting at cell row `top`.
Sheet NumberFont(const std::string& file, int columns, art::Face face, double embolden, double size, int top,
                 int cell_h, const std::vector<Mark>& marks, art::Rgb light, art::Rgb deep) {
  const Glyphs g = NumberGlyphs({face, size, embolden, 100}, marks, Shaded(light, deep, int(size * 0.66)));
  return Assemble(file, columns, 1, g, top - InkRows(g, AllCells(g)).top, cell_h);
}

// Gold digits for the game panel with their own gilding.
Sheet PanelDigits() {
  const std::vector<Mark> marks = {Mark::Colon, Mark::Comma};
  auto build = [&](double size) {
    return NumberGlyphs({art::Face::Text, size, 0.6, 100}, marks, Gilded(int(size * 0.64)));
  };
  const double size = LargestSize(40, build, [](const Glyphs& g) { return InkRows(g, AllCells(g)).Height() <= 19; });
  const Glyphs g = build(size);
  return Assemble("font4.bmp", 12, 1, g, 1 - InkRows(g, AllCells(g)).top, 22);
}

}  // namespace

FontSet Build() {
  FontSet set;
  Sheet font2, font6, font1, font10;
  TextFonts(font2, font6);
  PopupFonts(font1, font10);

  // Font 0: points lost, "-500p" written ":500;" with "<" between thousands.
  const std::vector<Mark> loss_marks = {Mark::Minus, Mark::SmallP, Mark::Comma, Mark::Blank};
  const double loss_size = NumberSize(art::Face::Text, 0.6, 19, loss_marks);
  Sheet font3 = NumberFont("font3.bmp", 14, art::Face::Text, 0.6, loss_size, 2, 23, loss_marks, kLossLight, kLoss);
  // Font 8: the Cauldron's cost, the same shapes glowing like embers.
  Sheet font9 = NumberFont("font9.bmp", 12, art::Face::Text, 0.6, loss_size, 2, 23, {Mark::Minus, Mark::SmallP},
                           kEmber, kEmberDeep);
  // Font 1: score, clock and level number (";" is the thousands separator).
  Sheet font4 = PanelDigits();
  // Font 2: the stock numbers of the wells.
  const double stock_size = NumberSize(art::Face::TextSmall, 0.5, 12, {});
  Sheet font5 = NumberFont("font5.bmp", 10, art::Face::TextSmall, 0.5, stock_size, 0, 13, {}, art::kParchmentLight,
                           art::kParchmentDark);
  // Font 6: the number of knights on a castle, inside the cell's last ten rows.
  const double castle_size = NumberSize(art::Face::TextSmall, 0.7, 10, {});
  Sheet font7 = NumberFont("font7.bmp", 10, art::Face::TextSmall, 0.7, castle_size, 0, 10, {},
                           art::FromBytes(255, 255, 250), art::kLimestone);
  // Fonts 7 and 10: the knights panel, "saved/total": the total in silver
  // (":" shows a slash), the saved count in gold.
  const std::vector<Mark> panel_marks = {Mark::Slash};
  const double panel_size = NumberSize(art::Face::TextSmall, 0.6, 14, panel_marks);
  Sheet font8 = NumberFont("font8.bmp", 11, art::Face::TextSmall, 0.6, panel_size, 0, 15, panel_marks, kSilver,
                           kSilverDeep);
  Sheet font11 = NumberFont("font11.bmp", 11, art::Face::TextSmall, 0.6, panel_size, 0, 15, panel_marks,
                            art::kGoldGlint, art::kGoldDark);

  CheckShared(font2, 1, font6, 3);
  CheckShared(font1, -1, font10, 0);
  CheckShared(font3, 0, font9, 0);
  CheckShared(font8, 0, font11, 0);

  set.widths = {Widths("font1.ini", font1, -1, true), Widths("font2.ini", font2, 1, true),
                Widths("font3.ini", font3, 0, false), Widths("font4.ini", font4, 0, false),
                Widths("font5.ini", font5, 0, false), Widths("font7.ini", font7, 0, false),
                Widths("font8.ini", font8, 0, false)};
  // The game's font numbers 0..10.
  set.sheets.push_back(std::move(font3));
  set.sheets.push_back(std::move(font4));
  set.sheets.push_back(std::move(font5));
  set.sheets.push_back(std::move(font1));
  set.sheets.push_back(std::move(font2));
  set.sheets.push_back(std::move(font6));
  set.sheets.push_back(std::move(font7));
  set.sheets.push_back(std::move(font8));
  set.sheets.push_back(std::move(font9));
  set.sheets.push_back(std::move(font10));
  set.sheets.push_back(std::move(font11));
  return set;
}

}  // namespace fonts
