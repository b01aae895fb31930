#include "help_pages.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "buttons.h"
#include "cauldron.h"
#include "draw.h"
#include "items_art.h"
#include "textures.h"

namespace help {

using art::Rgb;

namespace {

struct Sheets {
  cairo_surface_t *cells, *small, *knights, *misc, *balls;
};

constexpr double kTextSize = 14.5, kLine = 18;

// --- Building blocks --------------------------------------------------------

canvas::Surface Card() {
  canvas::Surface s = canvas::NewSurface(kWidth, kHeight);
  canvas::PaintPixels(s.get(), {0, 0, kWidth, kHeight}, [](int x, int y) {
    const Rgb c = art::Mix(textures::DialogPaper(x * 1.0 + 700, y * 1.0), art::kParchment, 0.3);
    const double d = std::min(std::min(x, y), std::min(kWidth - 1 - x, kHeight - 1 - y));
    return art::Scale(c, 1.0 - 0.18 * std::exp(-d / 6.0));
  });
  canvas::Context cr = canvas::NewContext(s.get());
  cairo_rectangle(cr.get(), 0.5, 0.5, kWidth - 1, kHeight - 1);
  art::SetSource(cr.get(), art::kInk, 0.9);
  cairo_set_line_width(cr.get(), 1);
  cairo_stroke(cr.get());
  cairo_rectangle(cr.get(), 4.5, 4.5, kWidth - 9, kHeight - 9);
  art::SetSource(cr.get(), art::kGoldDark, 0.8);
  cairo_stroke(cr.get());
  return s;
}

void Heading(cairo_t* cr, const char* text) {
  buttons::Caption(cr, text, kWidth / 2.0, 34, 24);
}

void Lines(cairo_t* cr, double x, double y, std::initializer_list<const char*> lines, double size = kTextSize) {
  draw::TextStyle style;
  style.face = art::Face::Text;
  style.size = size;
  style.gold = false;
  style.ink = art::kInk;
  for (const char* line : lines) {
    draw::LetteredText(cr, line, x, y, style);
    y += kLine;
  }
}

void Note(cairo_t* cr, const char* text, double cx, double baseline) {
  draw::TextStyle style;
  style.face = art::Face::TextItalic;
  style.size = 13;
  style.gold = false;
  style.ink = art::kInkFaded;
  draw::CentredText(cr, text, cx, baseline, style);
}

// A cell of a keyed sheet pasted with its key left out.
void Piece(cairo_t* cr, cairo_surface_t* sheet, int columns, int cell_w, int cell_h, int cell, double x, double y,
           double scale = 1) {
  const int sx = ((cell - 1) % columns) * cell_w, sy = ((cell - 1) / columns) * cell_h;
  canvas::Surface piece = canvas::NewSurface(cell_w, cell_h);
  for (int j = 0; j < cell_h; ++j)
    for (int i = 0; i < cell_w; ++i) {
      canvas::Pixel p = canvas::GetPixel(sheet, sx + i, sy + j);
      if (p.r == 255 && p.g == 0 && p.b == 255) continue;
      p.a = 255;
      canvas::SetPixel(piece.get(), i, j, p);
    }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, piece.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), scale == 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Cell(cairo_t* cr, const Sheets& s, int cell, double x, double y) { Piece(cr, s.cells, 7, 40, 34, cell, x, y); }

// A picture cut from the misc atlas.
void Misc(cairo_t* cr, const Sheets& s, canvas::Rect from, double x, double y) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, from.w, from.h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, s.misc, x - from.x, y - from.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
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
    y += 34;
  }
}

// --- The pages --------------------------------------------------------------

void Quest(cairo_t* cr, const Sheets& s) {
  Heading(cr, "The Quest");
  Column(cr, s, 40, 56, {199, 5, 5, 5, 198});
  Arrow(cr, 96, 76, 96, 214);
  Cell(cr, s, 202, 40, 120);
  Lines(cr, 130, 78,
        {"The Saxons hold the land, and King Arthur's knights",
         "wait in the brown castles of every field.",
         "",
         "Guide every knight to a white castle, where he is safe.",
         "A field is won when no knight is left on the map.",
         "",
         "Knights walk only over bridges of magic crystals,",
         "and you lay the crystals."});
  Note(cr, "A brown castle holding knights, a bridge, and a white castle.", kWidth / 2.0, 296);
}

void Wells(cairo_t* cr, const Sheets& s) {
  Heading(cr, "The Crystal Wells");
  // A well with a piece, and the piece laid on marked hexes.
  cairo_rectangle(cr, 36.5, 62.5, 90, 90);
  art::SetSource(cr, art::FromBytes(38, 30, 40));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const int piece[3][3] = {{0, 0, 3}, {16, 9, 3}, {0, 18, 6}};
  for (const auto& p : piece) Piece(cr, s.small, 7, 22, 18, p[2], 62 + p[0], 88 + p[1]);
  Arrow(cr, 130, 108, 170, 108);
  Cell(cr, s, 15, 180, 74);
  Cell(cr, s, 15, 211, 91);
  Cell(cr, s, 15, 180, 108);
  Cell(cr, s, 8, 211, 57);
  Cell(cr, s, 8, 211, 125);
  Lines(cr, 270, 76, {"Click a piece in one of the", "four Crystal Wells (or press", "1 to 4) to take it up.", "",
                       "Carry it over the map: gold", "rims show where it would lie."});
  Lines(cr, 36, 200,
        {"The right mouse button or the space bar turns the piece. Click to lay it",
         "where every crystal finds a free hex. Each well holds only so many pieces:",
         "the number in its corner tells how many are still to come."});
}

void Bridges(cairo_t* cr, const Sheets& s) {
  Heading(cr, "Bridges");
  Column(cr, s, 40, 52, {199, 2, 2, 198});
  Cell(cr, s, 202, 40, 103);
  Column(cr, s, 130, 52, {199, 2, 4, 198});
  Cross(cr, 150, 120);
  Lines(cr, 200, 66,
        {"A straight row of two or more crystals of one",
         "colour that joins a castle holding knights to",
         "another castle is a bridge: its crystals vanish,",
         "you score, and the knights walk across.",
         "",
         "Rows run up and down and along both diagonals.",
         "A row of mixed colours between two castles",
         "collapses and scores nothing."});
  Note(cr, "One colour: the knights cross.", 60, 208);
  Note(cr, "Mixed: the bridge falls.", 150, 224);
  Lines(cr, 36, 256,
        {"A knight may only go to a brown castle that no other knight holds.",
         "Knights that leave a castle in the same move as they arrived earn a chain bonus."});
}

void Colours(cairo_t* cr, const Sheets& s) {
  Heading(cr, "Colours and Hexes");
  for (int c = 1; c <= 7; ++c) Cell(cr, s, c, 40 + (c - 1) * 62, 50);
  Lines(cr, 36, 106,
        {"Every colour has its own mark, so the crystals are told apart by shape too.",
         "The multi-coloured crystal with the star matches every colour."});
  Cell(cr, s, 10, 40, 150);
  Cell(cr, s, 3, 90, 150);
  Cell(cr, s, 10, 150, 150);
  Cell(cr, s, 1, 200, 150);
  Cell(cr, s, 3, 40, 230);
  Cell(cr, s, 193, 40, 230);
  Lines(cr, 256, 162, {"A coloured hex takes only a crystal", "of its own colour, or a multi-", "coloured one."});
  Lines(cr, 100, 242, {"A locked stone stays for the whole field. Bridges may use it, but it is",
                       "never taken away: build rows of its colour towards it."});
}

void Treasures(cairo_t* cr, const Sheets& s) {
  Heading(cr, "Treasures and Perils");
  // The eight treasure classes from their map cells, with their points.
  const int cells[8] = {36, 22, 78, 29, 43, 99, 106, 50};
  const char* points[8] = {"50", "100", "200", "300", "400", "500", "750", "1000"};
  for (int i = 0; i < 8; ++i) {
    Cell(cr, s, cells[i], 30 + i * 60, 50);
    Note(cr, points[i], 50 + i * 60, 100);
  }
  Lines(cr, 36, 128,
        {"Gold and jewels lie on some crystals. Use such a crystal in a bridge to",
         "win the treasure: the finer the treasure, the more it is worth. Hurry:",
         "each lies only half a minute to a minute."});
  Cell(cr, s, 134, 40, 196);
  Note(cr, "-500", 60, 246);
  Cell(cr, s, 148, 160, 196);
  Note(cr, "-1000", 180, 246);
  Cell(cr, s, 162, 290, 196);
  Note(cr, "a life", 310, 246);
  Lines(cr, 36, 274, {"Avoid the poison and the Cursed Amulets. A shield gives an extra life,",
                      "or 2,000 points when you already have three."});
}

void Cauldron(cairo_t* cr, const Sheets& s) {
  Heading(cr, "Cauldron, Flashes and Crystal Balls");
  cairo_save(cr);
  cairo_translate(cr, 18, 62);
  cauldron::Draw(cr, 4);
  cairo_restore(cr);
  Lines(cr, 150, 70,
        {"A piece you cannot use goes into the Crystal",
         "Cauldron, for 50 points; 500 when it fitted",
         "nowhere on the map."});
  Cell(cr, s, 4, 30, 150);
  Cell(cr, s, 179, 75, 150);
  Cell(cr, s, 186, 120, 150);
  Lines(cr, 178, 160, {"A crystal left alone too long starts to flash:", "use it in a bridge within five seconds,",
                       "or it is gone."});
  Piece(cr, s.balls, 8, 80, 80, 1, 30, 218, 0.9);
  Lines(cr, 120, 250, {"A crystal ball hides the piece in its well until", "you click it."});
}

void Ranks(cairo_t* cr, const Sheets& s) {
  Heading(cr, "Knights, Barons and Lords");
  const char* names[3] = {"Knight", "Baron", "Lord"};
  for (int r = 0; r < 3; ++r) {
    Piece(cr, s.knights, 3, 35, 36, r + 1, 52 + r * 70, 52, 1.4);
    Note(cr, names[r], 76 + r * 70, 124);
  }
  Lines(cr, 260, 70, {"A Baron's bridge scores double,", "a Lord's four times as much.", "",
                      "Their castles fly their banners:"});
  Cell(cr, s, 199, 270, 126);
  Cell(cr, s, 200, 330, 126);
  Cell(cr, s, 201, 390, 126);
  Lines(cr, 36, 194,
        {"When knights of different ranks meet on the same castle, the lower rank",
         "is raised to the higher one. The panel under the map counts the knights",
         "of each rank that are safe, and how many there are.",
         "",
         "Several knights moving at once earn extra points for every crystal."});
}

void Games(cairo_t* cr, const Sheets& s) {
  Heading(cr, "Adventure and Arcade");
  Lines(cr, 36, 70,
        {"Adventure Game: take all the time you need. A field is lost when the",
         "wells run dry while knights are still out.",
         "",
         "Arcade Game: the clock runs too. Win with time to spare for a bonus",
         "of 5 points a second and 300 a minute; lose when it runs out.",
         "",
         "You have three lives. A lost field costs one, and its points are",
         "taken back; without lives left the game is over. Your game is saved",
         "whenever you leave it, and your best results enter the Hall of Fame."});
  Misc(cr, s, {504, 330, 53, 28}, 36, 246);
  Note(cr, "Choose Easy, Normal or Hard when a new game begins.", 300, 264);
}

}  // namespace

std::vector<canvas::Surface> Pages(cairo_surface_t* cells, cairo_surface_t* small, cairo_surface_t* knights,
                                   cairo_surface_t* misc, cairo_surface_t* balls) {
  const Sheets s{cells, small, knights, misc, balls};
  void (*const pages[8])(cairo_t*, const Sheets&) = {Quest, Wells, Bridges, Colours, Treasures, Cauldron, Ranks, Games};
  std::vector<canvas::Surface> out;
  for (auto page : pages) {
    canvas::Surface card = Card();
    {
      canvas::Context cr = canvas::NewContext(card.get());
      page(cr.get(), s);
    }
    cairo_surface_flush(card.get());
    out.push_back(std::move(card));
  }
  return out;
}

}  // namespace help
