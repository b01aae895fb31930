// The loading screen pieces (drawn on a black window) and the curtain
// column of the closing transition.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "misc_pieces.h"
#include "noise.h"
#include "textures.h"

namespace misc {

namespace {

// The word's baseline: the indicator frames sit beside the word on this
// line, like the dots of an ellipsis (window rows 307..313, word top 286).
constexpr double kWordBaseline = 24.5;
constexpr double kWordRight = 124;

// One of the three indicator gems; `light` 0 (dormant) .. 1 (lit).
void IndicatorGem(cairo_t* cr, double cx, double light) {
  const double cy = 3.5;
  if (light > 0) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 3.6);
    art::AddStop(halo, 0, art::kGoldLight, 0.55 * light);
    art::AddStop(halo, 1, art::kGoldDark, 0);
    cairo_set_source(cr, halo);
    cairo_rectangle(cr, cx - 4, 0, 8, 7);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
  }
  const art::Rgb dormant = art::Mix(art::kGoldShadow, art::kGoldDark, 0.35);
  const art::Rgb body = art::Mix(dormant, art::kGold, light);
  // A small lozenge, bright facet towards the light.
  cairo_move_to(cr, cx, cy - 3.2);
  cairo_line_to(cr, cx + 2.3, cy);
  cairo_line_to(cr, cx, cy + 3.2);
  cairo_line_to(cr, cx - 2.3, cy);
  cairo_close_path(cr);
  art::SetSource(cr, body);
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy - 3.2);
  cairo_line_to(cr, cx, cy);
  cairo_line_to(cr, cx - 2.3, cy);
  cairo_close_path(cr);
  art::SetSource(cr, art::Mix(body, art::kGoldGlint, 0.25 + 0.6 * light));
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy + 3.2);
  cairo_line_to(cr, cx + 2.3, cy);
  cairo_line_to(cr, cx, cy);
  cairo_close_path(cr);
  art::SetSource(cr, art::Scale(body, 0.6));
  cairo_fill(cr);
}

void LoadingFrame(const Target& t, int lit) {
  cairo_t* cr = t.cr;
  const double centres[3] = {2.5, 8.0, 13.5};
  for (int i = 0; i < 3; ++i) {
    // The lit gem is full, the one before it still fading (a chase).
    double light = 0;
    if (i == lit) light = 1.0;
    else if (i == (lit + 2) % 3) light = 0.3;
    IndicatorGem(cr, centres[i], light);
  }
}

}  // namespace

void DrawLoadingWord(const Target& t) {
  cairo_t* cr = t.cr;
  draw::TextStyle style;
  style.face = art::Face::TextItalic;
  style.size = 31;
  style.outline = 0.8;
  style.outline_colour = art::kGoldShadow;
  style.tracking = 0.4;
  // As large as the descender of the g allows: its ink ends above the
  // last row, which stays black like the window around it.
  for (;; style.size -= 0.5) {
    cairo_save(cr);
    art::UseFont(cr, style.face, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "Loading", &e);
    cairo_restore(cr);
    if (kWordBaseline + e.y_bearing + e.height + style.outline <= t.rect.h - 2 || style.size <= 20) break;
  }
  const double width = draw::TextWidth(cr, "Loading", style);
  const double x = kWordRight - width;
  // A warm ember glow behind the word, gone to black well inside the edges.
  cairo_save(cr);
  cairo_translate(cr, x + width / 2, kWordBaseline - 9);
  cairo_scale(cr, width * 0.62, 15);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  art::AddStop(glow, 0, art::kGoldShadow, 0.55);
  art::AddStop(glow, 0.6, art::kGoldShadow, 0.18);
  art::AddStop(glow, 1, art::kGoldShadow, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_restore(cr);
  draw::LetteredText(cr, "Loading", x, kWordBaseline, style);
  // The outermost pixels are pure black, like the window around the word.
  cairo_rectangle(cr, 0.5, 0.5, t.rect.w - 1, t.rect.h - 1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawLoadingFrame0(const Target& t) { LoadingFrame(t, 0); }
void DrawLoadingFrame1(const Target& t) { LoadingFrame(t, 1); }
void DrawLoadingFrame2(const Target& t) { LoadingFrame(t, 2); }

// The curtain is this column repeated across the window, so only its rows
// vary: a gilded rail on an oak pelmet, heavy velvet gathered in horizontal
// swags (each lit on its upper side), a braided gold band and a dark hem.
void DrawCurtain(const Target& t) {
  constexpr std::uint32_t kSeed = 0xC0127A1Du;
  // Fold boundaries of the velvet, irregular like a real drape.
  double folds[32];
  int fold_count = 0;
  {
    noise::Rng rng(kSeed);
    double y = 46;
    folds[fold_count++] = y;
    while (y < 548 && fold_count < 31) {
      y += rng.Range(38, 66);
      folds[fold_count++] = std::min(y, 556.0);
    }
    folds[fold_count - 1] = 556;
  }
  auto velvet = [&](int y) {
    int f = 0;
    while (f + 1 < fold_count && folds[f + 1] <= y) ++f;
    const double top = folds[f], bottom = folds[std::min(f + 1, fold_count - 1)];
    const double u = (y - top) / std::max(1.0, bottom - top);  // 0..1 down the swag
    // Light from above: the upper shoulder of each swag catches the sheen,
    // the underside turns away into deep shadow, the crease is darkest.
    const double shoulder = std::exp(-std::pow((u - 0.28) / 0.13, 2.0));
    const double body = std::sin(M_PI * std::clamp(u, 0.0, 1.0));
    const double strength = 0.75 + 0.5 * noise::Hash(f, 0, kSeed + 4);  // swags differ
    double k = 0.08 + 0.55 * std::pow(body, 0.9) + 0.45 * strength * shoulder;
    k *= 1.0 - 0.28 * (y - 46) / 510.0;  // further from the light
    const double pile = noise::Fbm1(y / 3.0, 2, 0.5, kSeed + 1);
    k *= 0.95 + 0.1 * pile;
    art::Rgb c = k < 0.6 ? art::Mix(art::kVelvetDeep, art::kVelvet, k / 0.6)
                         : art::Mix(art::kVelvet, art::kVelvetSheen, std::min(1.0, (k - 0.6) / 0.7));
    return c;
  };
  auto gold_rod = [](double u) {  // u 0..1 across a rounded gilded moulding
    const double lit = std::cos((u - 0.3) * M_PI);
    return lit > 0 ? art::Mix(art::kGold, art::kGoldGlint, lit * lit) : art::Mix(art::kGold, art::kGoldShadow, -lit);
  };
  canvas::PaintPixels(t.surface, t.rect, [&](int, int y) -> art::Rgb {
    if (y < 4) return art::Mix(art::kOakDark, art::kOak, y / 4.0);            // top of the pelmet
    if (y < 22) return art::Scale(textures::Oak(7, y * 1.0, kSeed + 2), 0.95 - 0.015 * (y - 4));
    if (y < 23) return art::kOutline;
    if (y < 33) return gold_rod((y - 23) / 10.0);                             // gilded rail
    if (y < 34) return art::kOutline;
    if (y < 46) return art::Scale(art::kVelvetDeep, 0.55 + 0.5 * (y - 34) / 12.0);  // gathered heading
    if (y < 556) {
      art::Rgb c = velvet(y);
      // A thin gold thread stitched along the first swag.
      if (y == 58) c = art::Mix(c, art::kGoldDark, 0.6);
      return c;
    }
    if (y < 557) return art::kOutline;
    if (y < 573) {  // braided band: pairs of twisted gold threads
      const double u = (y - 557) / 16.0;
      const double twist = 0.5 + 0.5 * std::cos(u * 4 * M_PI);
      art::Rgb c = art::Mix(art::kGoldDark, art::kGoldLight, twist);
      return art::Scale(c, 1.05 - 0.25 * u);
    }
    if (y < 574) return art::kOutline;
    const double u = (y - 574) / 26.0;  // the hem under the braid
    return art::Mix(art::Scale(art::kVelvet, 0.8), art::kVelvetDeep, std::pow(u, 0.6));
  });
}

}  // namespace misc
