/*
 * Builds the effect pictures. Each public function makes a new surface and paints it either per
 * pixel through PaintPixels or with cairo through a Context, then returns it. The keyed helpers
 * run only after all drawing on a surface is done. The private helpers give the sparkle brightness
 * and the lives banner.
 */
#include "effect_pictures.h"

#include <algorithm>
#include <cmath>

#include "buttons.h"
#include "crystals.h"
#include "draw.h"
#include "keyed.h"
#include "ornaments.h"
#include "scenery.h"
#include "textures.h"

namespace effects {

using art::Rgb;

namespace {

// How bright a sparkle of size s is at (x, y) of its square: a round core
// and four rays, 0..1.
double SparkleLight(double x, double y, int s) {
  // c is the square's pixel centre (3.5 for s 8), and r scales the distances. The core is 1 out to
  // 0.15·r and reaches 0 near 0.71·r, and it is squared to sharpen its edge. Each ray fades
  // linearly along its axis and exponentially across it.
  const double c = (s - 1) / 2.0, r = s / 2.0;
  const double dx = std::abs(x - c), dy = std::abs(y - c);
  const double d = std::hypot(dx, dy) / r;
  const double core = std::clamp(1.0 - std::max(0.0, d - 0.15) * 1.8, 0.0, 1.0);  // a bright heart
  const double ray = std::max(std::clamp(1.0 - dx / r, 0.0, 1.0) * std::exp(-dy * 2.2),
                              std::clamp(1.0 - dy / r, 0.0, 1.0) * std::exp(-dx * 2.2));
  return std::clamp(std::max(core * core, ray * 0.95), 0.0, 1.0);
}

// One life: a heater shield, red and gold when held.
void LifeShield(cairo_t* cr, double cx, double cy, double w) {
  ornaments::Shield(cr, cx, cy, w, art::FromBytes(156, 22, 34));
  draw::Gem(cr, cx, cy - w * 0.1, w * 0.16, w * 0.2, art::kCrystal[6], 0.3);
}

// The banner of the lives left: a swallow-tailed pennant hanging from a
// gilded rod, the lives on it as shields.
void LivesBanner(cairo_t* cr, double x0, int lives) {
  // All x values are relative to x0 within a 100-pixel strip. The cloth runs from y 12 to tails at
  // 140, with its notch at 124, and a gold border runs 4 pixels inside it. Shields sit at y 78 for
  // one life, or at 62 and 102 for two.
  const double cx = x0 + 50, left = x0 + 12, right = x0 + 88;
  cairo_move_to(cr, left, 12);
  cairo_line_to(cr, right, 12);
  cairo_line_to(cr, right, 140);
  cairo_line_to(cr, cx, 124);
  cairo_line_to(cr, left, 140);
  cairo_close_path(cr);
  cairo_pattern_t* cloth = cairo_pattern_create_linear(left, 0, right, 0);
  art::AddStop(cloth, 0, art::FromBytes(60, 70, 140));
  art::AddStop(cloth, 1, art::FromBytes(20, 24, 70));
  cairo_set_source(cr, cloth);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(cloth);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_move_to(cr, left + 4, 16);
  cairo_line_to(cr, right - 4, 16);
  cairo_line_to(cr, right - 4, 133);
  cairo_line_to(cr, cx, 118);
  cairo_line_to(cr, left + 4, 133);
  cairo_close_path(cr);
  art::SetSource(cr, art::kGold, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Rod and finials.
  cairo_rectangle(cr, x0 + 4, 6, 92, 6);
  cairo_pattern_t* g = draw::GoldGradient(x0 + 4, 6, x0 + 96, 12);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  draw::Boss(cr, x0 + 4, 9, 3.5, art::kGoldShadow, art::kGoldLight);
  draw::Boss(cr, x0 + 96, 9, 3.5, art::kGoldShadow, art::kGoldLight);
  buttons::Caption(cr, lives == 1 ? "1 Life" : "2 Lives", cx, 36, 15);
  for (int i = 0; i < lives; ++i) LifeShield(cr, cx, lives == 1 ? 78 : 62 + i * 40, 34);
}

}  // namespace

canvas::Surface Glitter() {
  canvas::Surface s = canvas::NewSurface(234, 52);
  // Example: x 60 is slot 2, size 14, local x 8. Pixels beyond the sparkle's size are black.
  // Through y % 26 the lower row repeats the upper row's squares, so the opacity and the colour
  // come from the same light value.
  canvas::PaintPixels(s.get(), {0, 0, 234, 52}, [](int x, int y) -> Rgb {
    const int slot = x / 26, size = kGlitterSizes[std::min(slot, 8)];
    const int lx = x - slot * 26, ly = y % 26;
    if (lx >= size || ly >= size) return {0, 0, 0};
    const double light = SparkleLight(lx, ly, size);
    if (y < 26) return {light, light, light};  // opacity
    // Colour: white-gold at the heart, deep gold at the tips.
    return art::Mix(art::kGold, art::FromBytes(255, 252, 232), std::pow(light, 0.6));
  });
  return s;
}

canvas::Surface WellDone() {
  constexpr int w = 283, h = 48;
  canvas::Surface s = canvas::NewSurface(w, h);
  canvas::PaintPixels(s.get(), {0, 0, w, h}, [](int x, int y) {
    Rgb c;
    // The frame takes 6 pixels on each side. Inside it, the velvet is darkened only along the top
    // and left inner edges: 0.6 of its brightness at the edge and about 0.85 three pixels in.
    if (ornaments::OakFramePixel(x, y, w, h, {6, 6, 6, 6}, 0x3E11D0u, c)) return c;
    const Rgb v = art::Mix(art::kVelvet, art::kVelvetDeep, y / double(h));
    return art::Scale(v, 1.0 - 0.4 * std::exp(-std::min(x - 6, y - 6) / 3.0));
  });
  canvas::Context cr = canvas::NewContext(s.get());
  buttons::Caption(cr.get(), "Level Completed!", w / 2.0, 33, 26);
  // The two gems sit 126 pixels either side of the centre, at x 15.5 and 267.5.
  for (int side = -1; side <= 1; side += 2) crystals::Gem(cr.get(), 1, w / 2.0 + side * 126, 24, 6, 5);
  keyed::KeepClearOfKey(s.get(), {0, 0, w, h}, keyed::Key::White);
  keyed::KeepClearOfKey(s.get(), {0, 0, w, h}, keyed::Key::Magenta);
  return s;
}

canvas::Surface TransparentFill() { return keyed::NewSheet({1, 1, 256, 256}, keyed::Key::Magenta); }

canvas::Surface LivesLeft() {
  canvas::Surface s = canvas::NewSurface(200, 149);
  {
    canvas::Context cr = canvas::NewContext(s.get());
    // The one-life banner fills the left 100-pixel half and the two-life banner the right half.
    LivesBanner(cr.get(), 0, 1);
    LivesBanner(cr.get(), 100, 2);
  }
  keyed::Harden(s.get(), {0, 0, 200, 149}, keyed::Key::Magenta, art::kParchment);
  return s;
}

canvas::Surface Version() {
  constexpr int w = 110, h = 18;
  canvas::Surface s = canvas::NewSurface(w, h);
  canvas::Context cr = canvas::NewContext(s.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  draw::TextStyle style;
  style.face = art::Face::TextSmall;
  style.size = 14;
  style.gold = false;
  style.ink = art::FromBytes(206, 196, 176);
  draw::LetteredText(cr.get(), "Version 1.06 ", 2, 13, style);
  return s;
}

canvas::Surface Icon() {
  constexpr int n = 64;
  canvas::Surface s = canvas::NewSurface(n, n);
  canvas::Context context = canvas::NewContext(s.get());
  cairo_t* cr = context.get();
  // A night-blue roundel in a gold ring on dark oak, a great crystal behind
  // a white castle.
  canvas::PaintPixels(s.get(), {0, 0, n, n}, [](int x, int y) { return art::Scale(textures::Oak(x, y * 2.0, 0x1C0u), 0.55); });
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  cairo_pattern_t* g = draw::GoldGradient(2, 2, 62, 62);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The sky of radius 26.5 inside the gold disc of 30 leaves a 3.5-pixel ring. The clip at 26
  // keeps the gem and the castle inside the sky.
  cairo_arc(cr, 32, 32, 26.5, 0, 2 * M_PI);
  cairo_pattern_t* sky = draw::Vertical(6, 58, art::kSkyHigh, art::FromBytes(20, 30, 70));
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
  cairo_clip(cr);
  crystals::Gem(cr, 1, 32, 25, 21, 18);
  // The castle is drawn at 0.34 scale with its origin at (32, 55), near the roundel's bottom.
  cairo_translate(cr, 32, 55);
  cairo_scale(cr, 0.34, 0.34);
  scenery::Castle(cr, 0, 0);
  cairo_restore(cr);
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  return s;
}

}  // namespace effects
