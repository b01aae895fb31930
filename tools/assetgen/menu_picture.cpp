#include "menu_picture.h"

#include <algorithm>
#include <cmath>

#include "draw.h"
#include "menu_scene.h"
#include "noise.h"
#include "ornaments.h"
#include "screen_page.h"
#include "textures.h"

namespace menu {

namespace {

using art::Rgb;

constexpr std::uint32_t kSeed = 0xB71A1Eu;
constexpr double kTitleBaseline = 114;
constexpr Window kWindow = {272, 528, 140, 192, 276};
constexpr double kRosetteX = 400, kRosetteY = 432;
constexpr double kFriezeY = 551;

// "Brivale": an illuminated capital on lapis in a gold square, then the
// rest of the word in gold leaf.
void Title(cairo_t* cr) {
  draw::TextStyle word;
  word.face = art::Face::Text;
  word.size = 92;
  word.outline = 1.2;
  word.shadow = 2.5;
  word.shadow_alpha = 0.45;
  word.tracking = 1;
  const double box = 88;
  const double gap = 6;
  const double word_width = draw::TextWidth(cr, "rivale", word);
  const double left = std::round(400 - (box + gap + word_width) / 2);
  const double box_top = kTitleBaseline - box + 6;

  // The capital's square: lapis field with a gold rim and a fine diaper.
  cairo_save(cr);
  cairo_rectangle(cr, left + 3, box_top + 4, box, box);
  cairo_set_source_rgba(cr, 0.2, 0.1, 0.04, 0.4);
  cairo_fill(cr);
  cairo_rectangle(cr, left, box_top, box, box);
  cairo_pattern_t* rim = draw::GoldGradient(left, box_top, left + box, box_top + box);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  const double in = 5;
  cairo_rectangle(cr, left + in, box_top + in, box - 2 * in, box - 2 * in);
  cairo_pattern_t* lapis = cairo_pattern_create_linear(left, box_top, left + box, box_top + box);
  art::AddStop(lapis, 0, art::FromBytes(52, 88, 170));
  art::AddStop(lapis, 1, art::FromBytes(18, 30, 84));
  cairo_set_source(cr, lapis);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(lapis);
  cairo_clip(cr);
  // Diaper of small gold dots.
  for (double y = box_top + in + 6; y < box_top + box; y += 10)
    for (double x = left + in + ((static_cast<int>(y) / 10) % 2 ? 6 : 1); x < left + box; x += 10) {
      cairo_arc(cr, x, y, 0.9, 0, 2 * M_PI);
      art::SetSource(cr, art::kGoldLight, 0.55);
      cairo_fill(cr);
    }
  cairo_restore(cr);
  cairo_rectangle(cr, left + 0.5, box_top + 0.5, box - 1, box - 1);
  cairo_rectangle(cr, left + in - 0.5, box_top + in - 0.5, box - 2 * in + 1, box - 2 * in + 1);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  draw::TextStyle capital;
  capital.face = art::Face::Initials;
  capital.size = 92;
  capital.outline = 1.2;
  capital.shadow = 2;
  capital.shadow_alpha = 0.6;
  const double cap_width = draw::TextWidth(cr, "B", capital);
  draw::LetteredText(cr, "B", left + (box - cap_width) / 2, box_top + box - 15, capital);

  draw::LetteredText(cr, "rivale", left + box + gap, kTitleBaseline, word);
  ornaments::GildedRule(cr, left - 40, left + box + gap + word_width + 40, kTitleBaseline + 14);
}

// A thin gold rule around each large button's place, a few pixels outside,
// so the buttons sit in mounts whatever their own shape.
void Mounts(cairo_t* cr) {
  for (const canvas::Rect& b : kLargeButtons) {
    const double m = 5;
    cairo_rectangle(cr, b.x - m + 1.5, b.y - m + 1.5, b.w + 2 * m, b.h + 2 * m);
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, b.x - m + 0.5, b.y - m + 0.5, b.w + 2 * m - 1, b.h + 2 * m - 1);
    cairo_pattern_t* g = draw::GoldGradient(b.x - m, b.y - m, b.x + b.w + m, b.y + b.h + m);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    const double corners[4][2] = {{b.x - m, b.y - m}, {b.x + b.w + m, b.y - m},
                                  {b.x - m, b.y + b.h + m}, {b.x + b.w + m, b.y + b.h + m}};
    for (const auto& c : corners) draw::Boss(cr, c[0] + 0.5, c[1] + 0.5, 3, art::kGoldShadow, art::kGoldLight);
  }
}

// Six crystals in a ring around a gold hexagon between the lower buttons.
void Rosette(cairo_t* cr) {
  cairo_save(cr);
  draw::Hexagon(cr, kRosetteX + 2, kRosetteY + 3, 27, false);
  cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 0.3);
  cairo_fill(cr);
  draw::Hexagon(cr, kRosetteX, kRosetteY, 27, false);
  cairo_pattern_t* g = draw::GoldGradient(kRosetteX - 27, kRosetteY - 27, kRosetteX + 27, kRosetteY + 27);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  draw::Hexagon(cr, kRosetteX, kRosetteY, 22, false);
  art::SetSource(cr, art::FromBytes(28, 36, 64));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kGoldShadow);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 3;
    draw::Crystal(cr, kRosetteX + 13 * std::cos(a), kRosetteY + 13 * std::sin(a), 6.2, art::kCrystal[2 + i]);
  }
  // The multi-coloured crystal in the middle: a white-gold prism.
  draw::Crystal(cr, kRosetteX, kRosetteY, 5.5, art::kParchmentLight);
  cairo_restore(cr);
}

// A frieze of small gilded hexes along the foot of the page, each set with
// a crystal colour in turn.
void Frieze(cairo_t* cr) {
  const double r = 8.5;
  const double step = r * std::sqrt(3.0) + 3;
  const int count = 39;
  const double start = 400 - step * (count - 1) / 2;
  art::SetSource(cr, art::kGoldDark, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, start - 12, kFriezeY - 11.5);
  cairo_line_to(cr, start + step * (count - 1) + 12, kFriezeY - 11.5);
  cairo_move_to(cr, start - 12, kFriezeY + 11.5);
  cairo_line_to(cr, start + step * (count - 1) + 12, kFriezeY + 11.5);
  cairo_stroke(cr);
  for (int i = 0; i < count; ++i) {
    const double cx = start + i * step;
    draw::Hexagon(cr, cx, kFriezeY, r, true);
    cairo_pattern_t* g = draw::GoldGradient(cx - r, kFriezeY - r, cx + r, kFriezeY + r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (i % 2 == 0)
      draw::Crystal(cr, cx, kFriezeY, r - 3, art::kCrystal[2 + (i / 2) % 6]);
    else
      draw::Boss(cr, cx, kFriezeY, 2.2, art::kGoldShadow, art::kGoldLight);
  }
}

// Heraldic shields flanking the title: the blue of the adventure and the
// red of the arcade, each charged with a crystal.
void Shields(cairo_t* cr) {
  ornaments::Shield(cr, 138, 96, 64, art::FromBytes(34, 60, 132));
  draw::Crystal(cr, 138, 92, 15, art::kCrystal[6]);
  ornaments::Shield(cr, 662, 96, 64, art::FromBytes(140, 22, 30));
  draw::Crystal(cr, 662, 92, 15, art::kCrystal[3]);
}

// Vines in the margins of the page, clear of the mounts and buttons.
void Vines(cairo_t* cr) {
  ornaments::Vine(cr, 36, 158, 36, 40, kSeed + 10);
  ornaments::Vine(cr, 40, 36, 96, 36, kSeed + 11);
  ornaments::Vine(cr, 764, 158, 764, 40, kSeed + 12);
  ornaments::Vine(cr, 760, 36, 704, 36, kSeed + 13);
  ornaments::Vine(cr, 38, 400, 38, 530, kSeed + 14);
  ornaments::Vine(cr, 762, 400, 762, 530, kSeed + 15);
}

// Pen flourishes beside the welcome text, outside the text's reach.
void Flourishes(cairo_t* cr) {
  const double y = 312;
  for (int side = -1; side <= 1; side += 2) {
    const double x_in = 400 + side * 126, x_out = 400 + side * 150;
    cairo_move_to(cr, x_in, y);
    cairo_curve_to(cr, x_in + side * 8, y - 10, x_out, y - 10, x_out, y);
    cairo_curve_to(cr, x_out, y + 6, x_out - side * 8, y + 6, x_out - side * 7, y + 1);
    art::SetSource(cr, art::kInkFaded, 0.85);
    cairo_set_line_width(cr, art::kInkLine);
    cairo_stroke(cr);
    draw::Boss(cr, x_in - side * 4, y, 2.4, art::kGoldShadow, art::kGoldLight);
  }
}

}  // namespace

canvas::Surface Build() {
  canvas::Surface picture = page::Framed(kSeed, art::kCrystal[2]);
  cairo_surface_t* s = picture.get();
  canvas::Context context = canvas::NewContext(s);
  cairo_t* cr = context.get();
  Title(cr);
  Shields(cr);
  DrawWindowScene(cr, s, kWindow);
  Mounts(cr);
  Vines(cr);
  Flourishes(cr);
  Rosette(cr);
  Frieze(cr);
  cairo_surface_flush(s);
  return picture;
}

}  // namespace menu
