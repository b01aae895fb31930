/*
 * Paints the landscape seen through the menu picture's pointed-arch window, then the stone
 * moulding around it. DrawWindowScene first clips to the arch inset by 8 pixels and layers sky,
 * sun glow, clouds, far hills, the castle's hill, the castle, a road and meadow crystals, each
 * over the ones before. It then clips to the ring between the arch at inset 0 and at inset 8,
 * fills that ring with stone, and strokes a lit rim, a gold fillet and two outlines. Every outline
 * comes from ArchPath on the same Window, so the clip, the ring and the strokes stay aligned.
 */
#include "menu_scene.h"

#include <algorithm>
#include <cmath>

#include "art.h"
#include "draw.h"
#include "noise.h"
#include "scenery.h"
#include "textures.h"

namespace menu {

namespace {

using art::Rgb;

// Fixed seed, so each build gives the same clouds and stone; the far hill and the stone add 1 and
// 9 to it.
constexpr std::uint32_t kSeed = 0x5CE7E11u;

// The pointed arch of the window, inset by `inset` pixels.
void ArchPath(cairo_t* cr, const Window& w, double inset) {
  // Sides and top move in by the full inset but the bottom rises by only half of it, while the
  // sides always turn into the arch at w.spring. At inset 8 the bottom sits 4 pixels up.
  const double x0 = w.x0 + inset, x1 = w.x1 - inset, top = w.top + inset, bottom = w.bottom - inset * 0.5;
  const double mid = (x0 + x1) / 2, rise = w.spring - top;
  cairo_move_to(cr, x0, bottom);
  cairo_line_to(cr, x0, w.spring);
  // The two curves meet in a point at (mid, top); their control points, 0.62 of the rise below the
  // apex height and 0.42 of the half-width in from the centre, shape the pointed arch.
  cairo_curve_to(cr, x0, w.spring - rise * 0.62, mid - (mid - x0) * 0.42, top + rise * 0.12, mid, top);
  cairo_curve_to(cr, mid + (x1 - mid) * 0.42, top + rise * 0.12, x1, w.spring - rise * 0.62, x1, w.spring);
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
}
}  // namespace

void DrawWindowScene(cairo_t* cr, cairo_surface_t* s, const Window& w) {
  const double mid = (w.x0 + w.x1) / 2;
  // The horizon lies 44 pixels above the window's bottom.
  const double horizon = w.bottom - 44;
  cairo_save(cr);
  ArchPath(cr, w, 8);
  cairo_clip(cr);

  // Sky: deep blue overhead to a pale horizon, warmer towards the light.
  cairo_pattern_t* sky = draw::Vertical(w.top, horizon, art::kSkyHigh, art::kSkyLow);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Glow centred 30 pixels in from the window's top-left corner, fading from alpha 0.55 to nothing
  // over a radius of 150.
  cairo_pattern_t* sun = cairo_pattern_create_radial(w.x0 + 30, w.top + 30, 0, w.x0 + 30, w.top + 30, 150);
  art::AddStop(sun, 0, art::kGoldGlint, 0.55);
  art::AddStop(sun, 1, art::kGoldGlint, 0);
  cairo_set_source(cr, sun);
  cairo_paint(cr);
  cairo_pattern_destroy(sun);
  // Clouds: soft stacked ellipses lit on top.
  noise::Rng rng(kSeed);
  for (int i = 0; i < 5; ++i) {
    const double cx = w.x0 + rng.Range(20, w.x1 - w.x0 - 20), cy = w.top + rng.Range(40, 75);
    for (int k = 0; k < 4; ++k) {
      const double ex = cx + rng.Range(-16, 16), ey = cy + rng.Range(-3, 3), r = rng.Range(6, 11);
      cairo_save(cr);
      cairo_translate(cr, ex, ey);
      // A circle of radius r becomes an ellipse 1.8 r wide and 0.75 r high. Restoring before the
      // fill keeps the ellipse path but puts the gradient back in page coordinates.
      cairo_scale(cr, 1.8, 0.75);
      cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_pattern_t* c = draw::Vertical(ey - r, ey + r, art::FromBytes(255, 250, 238), art::FromBytes(196, 200, 214));
      cairo_set_source(cr, c);
      cairo_pattern_destroy(c);
      cairo_save(cr);
      // Painting through the ellipse clip at 0.55 alpha lays a translucent puff. The new path
      // clears the preserved ellipse so the next puff does not join it.
      cairo_clip_preserve(cr);
      cairo_paint_with_alpha(cr, 0.55);
      cairo_restore(cr);
      cairo_new_path(cr);
    }
  }

  // Far hills, then the castle's hill, then the near meadow.
  auto hill = [&](double base_y, double amp, double scale, std::uint32_t seed, Rgb top, Rgb bottom) {
    cairo_move_to(cr, w.x0, w.bottom);
    // Samples every 2 pixels up to x1 + 1, so the ridge reaches the window's right edge.
    for (double x = w.x0; x <= w.x1 + 1; x += 2) {
      const double y = base_y - amp * noise::Fbm1(x / scale, 3, 0.5, seed);
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w.x1, w.bottom);
    cairo_close_path(cr);
    cairo_pattern_t* p = draw::Vertical(base_y - amp, w.bottom, top, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  hill(horizon + 6, 30, 60, kSeed + 1, art::Mix(art::kHillFar, art::kSkyLow, 0.45), art::kHillFar);
  // The castle's hill: a gentle dome under the castle.
  cairo_move_to(cr, w.x0, w.bottom);
  cairo_line_to(cr, w.x0, horizon + 14);
  cairo_curve_to(cr, mid - 90, horizon + 2, mid - 60, horizon - 6, mid, horizon - 6);
  cairo_curve_to(cr, mid + 60, horizon - 6, mid + 90, horizon + 2, w.x1, horizon + 16);
  cairo_line_to(cr, w.x1, w.bottom);
  cairo_close_path(cr);
  cairo_pattern_t* green = cairo_pattern_create_linear(w.x0, horizon - 6, w.x1, w.bottom);
  art::AddStop(green, 0, art::Mix(art::kHill, art::kGoldLight, 0.35));
  art::AddStop(green, 0.5, art::kHill);
  art::AddStop(green, 1, art::Scale(art::kHill, 0.55));
  cairo_set_source(cr, green);
  cairo_fill(cr);
  cairo_pattern_destroy(green);

  // Drawn after the dome so the castle stands on it, 2 pixels below the horizon.
  scenery::Castle(cr, mid, horizon + 2);

  // A road winding down from the gate.
  cairo_move_to(cr, mid - 6, horizon + 2);
  cairo_curve_to(cr, mid - 10, horizon + 14, mid + 30, horizon + 22, mid + 8, w.bottom);
  cairo_line_to(cr, mid + 30, w.bottom);
  cairo_curve_to(cr, mid + 44, horizon + 22, mid + 4, horizon + 14, mid + 6, horizon + 2);
  cairo_close_path(cr);
  art::SetSource(cr, art::Mix(art::kParchmentDark, art::kHill, 0.25));
  cairo_fill(cr);
  // Crystals glinting in the meadow, one of each colour.
  const double spots[6][2] = {{-96, 22}, {-70, 29}, {-114, 30}, {84, 22}, {108, 29}, {64, 30}};
  for (int i = 0; i < 6; ++i)
    draw::Crystal(cr, mid + spots[i][0], horizon + spots[i][1], 4.6, art::kCrystal[2 + i]);
  cairo_restore(cr);

  // Light from the window onto the sill is implied by the stone: a moulded
  // frame with a gold fillet on its inner edge.
  cairo_save(cr);
  ArchPath(cr, w, 0);
  ArchPath(cr, w, 8);
  // Under the even-odd rule the two arches leave only the ring between them, which the scene clip
  // left unpainted.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_new_path(cr);
  canvas::Rect box{static_cast<int>(w.x0) - 2, static_cast<int>(w.top) - 2, static_cast<int>(w.x1 - w.x0) + 4,
                   static_cast<int>(w.bottom - w.top) + 4};
  canvas::Surface stone = canvas::NewSurface(box.w, box.h);
  canvas::PaintPixels(stone.get(), {0, 0, box.w, box.h},
                      [&](int x, int y) { return textures::Stone(box.x + x, box.y + y, 0.3, kSeed + 9); });
  cairo_set_source_surface(cr, stone.get(), box.x, box.y);
  cairo_paint(cr);
  // Bevel: lit towards the light on the outer rim, shaded on the inner one.
  cairo_restore(cr);
  (void)s;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Shifts the lit rim half a pixel up and left, towards the sun glow's corner.
  cairo_translate(cr, -0.5, -0.5);
  ArchPath(cr, w, 1.5);
  art::SetSource(cr, art::kStoneLight, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The fillet at inset 7 lies just inside the ring's inner edge at 8; the outline at 8.5 then
  // edges the scene itself.
  ArchPath(cr, w, 7);
  cairo_pattern_t* fillet = draw::GoldGradient(w.x0, w.top, w.x1, w.bottom);
  cairo_set_source(cr, fillet);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_pattern_destroy(fillet);
  ArchPath(cr, w, 8.5);
  art::SetSource(cr, art::kOutline, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  ArchPath(cr, w, 0);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace menu
