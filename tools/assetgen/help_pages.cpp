/*
 * Draws the eight help cards. For each page number, Pages takes a fresh parchment card from Card,
 * runs that page's picture function from a table, then writes every entry of Texts() that carries
 * the same page. The pictures are built from the caller's sprite sheets through Piece, Cell and
 * Misc, together with drawn arrows and crosses, and all of them read one Sheets bundle of those
 * surfaces. Coordinates are card pixels in the kWidth x kHeight space.
 */
#include "help_pages.h"

#include <cmath>
#include <initializer_list>

#include "cauldron.h"
#include "help_text.h"
#include "textures.h"

namespace help {

using art::Rgb;

namespace {

// The five sheets given to Pages, bundled so each picture function takes a single argument.
struct Sheets {
  cairo_surface_t *cells, *small, *knights, *misc, *balls;
};

// --- Building blocks --------------------------------------------------------

canvas::Surface Card() {
  canvas::Surface s = canvas::NewSurface(kWidth, kHeight);
  canvas::PaintPixels(s.get(), {0, 0, kWidth, kHeight}, [](int x, int y) {
    // Each pixel mixes dialog paper, sampled 700 pixels to the right, with parchment.
    const Rgb c = art::Mix(textures::DialogPaper(x * 1.0 + 700, y * 1.0), art::kParchment, 0.3);
    // d is the distance to the nearest edge, so an edge pixel (d 0) is scaled by 0.82 and d 6 by
    // about 0.93, darkening the rim.
    const double d = std::min(std::min(x, y), std::min(kWidth - 1 - x, kHeight - 1 - y));
    return art::Scale(c, 1.0 - 0.18 * std::exp(-d / 6.0));
  });
  canvas::Context cr = canvas::NewContext(s.get());
  // The 0.5 offsets put the 1-pixel rules on pixel centres so they stay sharp: an ink rule on the
  // border and a gold one 4 pixels inside it.
  cairo_rectangle(cr.get(), 0.5, 0.5, kWidth - 1, kHeight - 1);
  art::SetSource(cr.get(), art::kInk, 0.9);
  cairo_set_line_width(cr.get(), 1);
  cairo_stroke(cr.get());
  cairo_rectangle(cr.get(), 4.5, 4.5, kWidth - 9, kHeight - 9);
  art::SetSource(cr.get(), art::kGoldDark, 0.8);
  cairo_stroke(cr.get());
  return s;
}

// A cell of a keyed sheet pasted with its key left out.
void Piece(cairo_t* cr, cairo_surface_t* sheet, int columns, int cell_w, int cell_h, int cell, double x, double y,
           double scale = 1) {
  // Cells are numbered from 1, row by row; for example, cell 9 on a 7-column sheet of 40 x 34
  // cells starts at (40, 34).
  const int sx = ((cell - 1) % columns) * cell_w, sy = ((cell - 1) / columns) * cell_h;
  canvas::Surface piece = canvas::NewSurface(cell_w, cell_h);
  for (int j = 0; j < cell_h; ++j)
    for (int i = 0; i < cell_w; ++i) {
      canvas::Pixel p = canvas::GetPixel(sheet, sx + i, sy + j);
      // Pixels of the magenta key colour are not copied; every other pixel is copied fully opaque.
      if (p.r == 255 && p.g == 0 && p.b == 255) continue;
      p.a = 255;
      canvas::SetPixel(piece.get(), i, j, p);
    }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, piece.get(), 0, 0);
  // Nearest filtering keeps unscaled pieces pixel-exact; scaled pieces use smoother filtering.
  cairo_pattern_set_filter(cairo_get_source(cr), scale == 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Map cells are 40 x 34 on a sheet 7 cells wide.
void Cell(cairo_t* cr, const Sheets& s, int cell, double x, double y) { Piece(cr, s.cells, 7, 40, 34, cell, x, y); }

// A picture cut from the misc atlas.
void Misc(cairo_t* cr, const Sheets& s, canvas::Rect from, double x, double y) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, from.w, from.h);
  cairo_clip(cr);
  // The clip limits painting to the cut, and the source offset lands the atlas point (from.x,
  // from.y) at (x, y).
  cairo_set_source_surface(cr, s.misc, x - from.x, y - from.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
  // The shaft stops 6 pixels short of the tip so its end stays inside the head; the head is a
  // triangle 9 pixels long, opening 0.45 radians to either side.
  cairo_line_to(cr, x1 - 6 * std::cos(a), y1 - 6 * std::sin(a));
  art::SetSource(cr, art::kVelvet);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 9 * std::cos(a - 0.45), y1 - 9 * std::sin(a - 0.45));
  cairo_line_to(cr, x1 - 9 * std::cos(a + 0.45), y1 - 9 * std::sin(a + 0.45));
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Cross(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx - 8, cy - 8);
  cairo_line_to(cr, cx + 8, cy + 8);
  cairo_move_to(cr, cx + 8, cy - 8);
  cairo_line_to(cr, cx - 8, cy + 8);
  art::SetSource(cr, art::kVelvet);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A column of map cells from (x, y) down, one hex under the other.
void Column(cairo_t* cr, const Sheets& s, double x, double y, std::initializer_list<int> cells) {
  for (int cell : cells) {
    Cell(cr, s, cell, x, y);
    // 34 is the cell height, so the cells stack with no gap.
    y += 34;
  }
}

// --- The pictures of the pages (their words are in help_text) --------------------------------------------------------------

void Quest(cairo_t* cr, const Sheets& s) {
  Column(cr, s, 40, 56, {199, 5, 5, 5, 198});
  Arrow(cr, 96, 76, 96, 214);
  Cell(cr, s, 202, 40, 120);
}

void Wells(cairo_t* cr, const Sheets& s) {
  // A well with a piece, and the piece laid on marked hexes.
  cairo_rectangle(cr, 36.5, 62.5, 90, 90);
  art::SetSource(cr, art::FromBytes(38, 30, 40));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Each row holds an x offset, a y offset and a cell of the small sheet (22 x 18 cells, 7 per
  // row).
  const int piece[3][3] = {{0, 0, 3}, {16, 9, 3}, {0, 18, 6}};
  for (const auto& p : piece) Piece(cr, s.small, 7, 22, 18, p[2], 62 + p[0], 88 + p[1]);
  Arrow(cr, 130, 108, 170, 108);
  Cell(cr, s, 15, 180, 74);
  Cell(cr, s, 15, 211, 91);
  Cell(cr, s, 15, 180, 108);
  Cell(cr, s, 8, 211, 57);
  Cell(cr, s, 8, 211, 125);
}

void Bridges(cairo_t* cr, const Sheets& s) {
  Column(cr, s, 40, 52, {199, 2, 2, 198});
  Cell(cr, s, 202, 40, 103);
  Column(cr, s, 130, 52, {199, 2, 4, 198});
  Cross(cr, 150, 120);
}

void Colours(cairo_t* cr, const Sheets& s) {
  // Cells 1..7 in a row, 62 pixels apart.
  for (int c = 1; c <= 7; ++c) Cell(cr, s, c, 40 + (c - 1) * 62, 50);
  Cell(cr, s, 10, 40, 150);
  Cell(cr, s, 3, 90, 150);
  Cell(cr, s, 10, 150, 150);
  Cell(cr, s, 1, 200, 150);
  Cell(cr, s, 3, 40, 230);
  Cell(cr, s, 193, 40, 230);
}

void Treasures(cairo_t* cr, const Sheets& s) {
  // The eight treasure classes from their map cells.
  const int cells[8] = {36, 22, 78, 29, 43, 99, 106, 50};
  for (int i = 0; i < 8; ++i) Cell(cr, s, cells[i], 30 + i * 60, 50);
  Cell(cr, s, 134, 40, 196);
  Cell(cr, s, 148, 160, 196);
  Cell(cr, s, 162, 290, 196);
}

void Cauldron(cairo_t* cr, const Sheets& s) {
  cairo_save(cr);
  cairo_translate(cr, 18, 62);
  cauldron::Draw(cr, 4);
  cairo_restore(cr);
  Cell(cr, s, 4, 30, 150);
  Cell(cr, s, 179, 75, 150);
  Cell(cr, s, 186, 120, 150);
  // The ball sheet has 80 x 80 cells, 8 per row, drawn here at 0.9 scale.
  Piece(cr, s.balls, 8, 80, 80, 1, 30, 218, 0.9);
}

void Ranks(cairo_t* cr, const Sheets& s) {
  // Knight sheet cells are 35 x 36, 3 per row, drawn at 1.4 scale and 70 pixels apart, so figure r
  // is centred near x 76 + 70r.
  for (int r = 0; r < 3; ++r) Piece(cr, s.knights, 3, 35, 36, r + 1, 52 + r * 70, 52, 1.4);
  Cell(cr, s, 199, 270, 131);
  Cell(cr, s, 200, 330, 131);
  Cell(cr, s, 201, 390, 131);
}

void Games(cairo_t* cr, const Sheets& s) {
  // The three lives of the game panel.
  Misc(cr, s, {504, 330, 53, 28}, 36, 246);
}

}  // namespace

std::vector<canvas::Surface> Pages(cairo_surface_t* cells, cairo_surface_t* small, cairo_surface_t* knights,
                                   cairo_surface_t* misc, cairo_surface_t* balls) {
  const Sheets s{cells, small, knights, misc, balls};
  // The table is indexed by page number minus one, so its order must follow the page numbers used
  // in Texts().
  void (*const pages[8])(cairo_t*, const Sheets&) = {Quest, Wells, Bridges, Colours, Treasures, Cauldron, Ranks, Games};
  std::vector<canvas::Surface> out;
  for (int n = 1; n <= 8; ++n) {
    canvas::Surface card = Card();
    {
      canvas::Context cr = canvas::NewContext(card.get());
      pages[n - 1](cr.get(), s);
      // Words are written after the picture so they lie on top of it.
      for (const Text& text : Texts())
        if (text.page == n) Write(cr.get(), text);
    }
    cairo_surface_flush(card.get());
    out.push_back(std::move(card));
  }
  return out;
}

}  // namespace help
