#include "hof_picture.h"

#include <cmath>

#include "crystals.h"
#include "dialog_art.h"
#include "draw.h"
#include "items_art.h"
#include "ornaments.h"
#include "screen_page.h"

namespace hof {

namespace {

constexpr std::uint32_t kSeed = 0x40F0F0u;

// The ink of the column headings and of the key to the difficulty balls.
draw::TextStyle Ink() {
  draw::TextStyle ink;
  ink.face = art::Face::TextItalic;
  ink.size = 14;
  ink.gold = false;
  ink.ink = art::kInkFaded;
  return ink;
}

// Column headings of one table; xs: rank centre, name left, level centre,
// score right edge.
void Headings(cairo_t* cr, const char* title, double rank, double name, double level, double score) {
  draw::TextStyle gold;
  gold.size = 21;
  gold.outline = 0.9;
  gold.shadow = 1.4;
  gold.shadow_alpha = 0.4;
  draw::CentredText(cr, title, (rank + score) / 2, 132, gold);
  const draw::TextStyle ink = Ink();
  draw::CentredText(cr, "No.", rank, 158, ink);
  draw::LetteredText(cr, "Name", name, 158, ink);
  draw::CentredText(cr, "Level", level, 158, ink);
  draw::LetteredText(cr, "Score", score - draw::TextWidth(cr, "Score", ink), 158, ink);
}

// Faint ledger rules under the fifteen rows and a gold line between the tables.
void Ruling(cairo_t* cr) {
  for (int r = 1; r <= 15; ++r) {
    const double y = 164 + 19 * (r - 1) + 21.5;
    for (double x0 : {92.0, 432.0}) {
      cairo_move_to(cr, x0, y);
      cairo_line_to(cr, x0 + 276, y);
    }
  }
  art::SetSource(cr, art::kInkFaded, 0.16);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, 400.5, 140);
  cairo_line_to(cr, 400.5, 456);
  cairo_pattern_t* g = draw::GoldGradient(398, 140, 403, 456);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  draw::Boss(cr, 400.5, 140, 3, art::kGoldShadow, art::kGoldLight);
  draw::Boss(cr, 400.5, 456, 3, art::kGoldShadow, art::kGoldLight);
}

// A laurel wreath round a gold cup between the buttons, at `scale` of its
// full size.
void Trophy(cairo_t* cr, double cx, double cy, double scale) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cx = cy = 0;
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 7; ++i) {
      const double a = M_PI / 2 + side * (0.35 + i * 0.3);
      const double x = cx + 34 * std::cos(a), y = cy + 8 + 30 * std::sin(a);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a + side * 1.2);
      cairo_scale(cr, 7, 3);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      art::SetSource(cr, art::Mix(art::kHill, art::kGoldLight, 0.2));
      cairo_fill_preserve(cr);
      art::SetSource(cr, art::kInk, 0.8);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  items::Item(cr, 4, art::kCrystal[5], cx, cy + 2, 44);
  cairo_restore(cr);
}

}  // namespace

void Legend(cairo_t* cr) {
  const char* const kNames[3] = {"Easy", "Normal", "Hard"};
  constexpr double kBall = 14, kBallGap = 5, kItemGap = 22;
  const draw::TextStyle ink = Ink();
  double width = 2 * kItemGap;
  for (const char* name : kNames) width += kBall + kBallGap + draw::TextWidth(cr, name, ink);
  double x = kLegendCentre - width / 2;
  for (int d = 0; d < 3; ++d) {
    // The ball sits on the middle of the small letters.
    dialogs::DifficultyBall(cr, d, x, kLegendBaseline - 12);
    x += kBall + kBallGap;
    draw::LetteredText(cr, kNames[d], x, kLegendBaseline, ink);
    x += draw::TextWidth(cr, kNames[d], ink) + kItemGap;
  }
}

canvas::Surface Build() {
  canvas::Surface picture = page::Framed(kSeed, art::kCrystal[3]);
  canvas::Context context = canvas::NewContext(picture.get());
  cairo_t* cr = context.get();
  page::Title(cr, "Hall of Fame", 400, 84, 50);
  // Two shields flanking the title: Adventure and Arcade.
  ornaments::Shield(cr, 96, 72, 46, art::FromBytes(34, 60, 132));
  crystals::Gem(cr, 6, 96, 69, 11, 9.5);
  ornaments::Shield(cr, 704, 72, 46, art::FromBytes(140, 22, 30));
  crystals::Gem(cr, 3, 704, 69, 11, 9.5);
  Headings(cr, "Adventure Game", 99, 113, 272, 359);
  Headings(cr, "Arcade Game", 442, 456, 614, 701);
  Ruling(cr);
  Legend(cr);
  // Between the tabs (the third ends at x 523) and the Menu button (from 593).
  Trophy(cr, 558, 522, 0.78);
  ornaments::Vine(cr, 38, 170, 38, 450, kSeed + 5);
  ornaments::Vine(cr, 762, 170, 762, 450, kSeed + 6);
  cairo_surface_flush(picture.get());
  return picture;
}

}  // namespace hof
