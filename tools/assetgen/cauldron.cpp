/*
 * Draws the Crystal Cauldron frame by frame and builds its sheet. Draw paints back to front (glow,
 * hearth, pot, brew), then adds whatever each frame range calls for: bubbles, steam, or a splash.
 * A random generator seeded from the frame number makes those extras come out the same on every
 * run. Sheet fills each cell with the part of the background under the Cauldron, then moves the
 * origin to the cell and draws frame cell − 1 over it.
 */
#include "cauldron.h"

#include <cmath>

#include "crystals.h"
#include "draw.h"
#include "game_layout.h"
#include "items_art.h"
#include "noise.h"

namespace cauldron {

using art::Rgb;

namespace {

// kCx is the middle of the 113-pixel cell; the brim ellipse's centre and radii fix where the pot,
// brew, bubbles and splash go.
constexpr double kCx = 56.5;
constexpr double kBrimY = 12.5, kBrimRx = 29, kBrimRy = 5.5;
constexpr Rgb kBrew = art::FromBytes(40, 150, 160);
constexpr Rgb kBrewGlow = art::FromBytes(190, 255, 240);

// cairo_stroke consumes the path, so callers that also fill use cairo_fill_preserve first.
void Outline(cairo_t* cr, double w = 1.0) {
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// The scale is undone before any stroke, so an outline keeps an even width instead of being
// squashed with the ellipse.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// The glow of the fire under the pot and of the brew above it; `heat` 0..1.
void Glow(cairo_t* cr, double heat) {
  // Centred low in the 42-pixel cell; the centre's opacity runs from 0.35 when calm to 0.75 at
  // full heat, so embers show even in calm frames.
  cairo_pattern_t* fire = cairo_pattern_create_radial(kCx, 40, 2, kCx, 40, 34);
  art::AddStop(fire, 0, art::FromBytes(255, 170, 60), 0.35 + 0.4 * heat);
  art::AddStop(fire, 1, art::FromBytes(255, 120, 30), 0);
  cairo_set_source(cr, fire);
  cairo_rectangle(cr, kCx - 40, 26, 80, 16);
  cairo_fill(cr);
  cairo_pattern_destroy(fire);
  // Calm frames get no glow above the brew.
  if (heat <= 0) return;
  cairo_pattern_t* brew = cairo_pattern_create_radial(kCx, kBrimY, 4, kCx, kBrimY, 40);
  art::AddStop(brew, 0, kBrewGlow, 0.45 * heat);
  art::AddStop(brew, 1, kBrewGlow, 0);
  cairo_set_source(cr, brew);
  cairo_rectangle(cr, kCx - 50, 0, 100, 30);
  cairo_fill(cr);
  cairo_pattern_destroy(brew);
}

void Hearth(cairo_t* cr) {
  // Flat stones under the pot and a few logs with embers.
  for (int i = 0; i < 5; ++i) {
    // Five stones from kCx − 36 to kCx + 24, 15 apart and 13.5 wide, leaving 1.5-pixel gaps.
    const double x = kCx - 36 + i * 15;
    draw::RoundedRect(cr, x, 35.5, 13.5, 5.5, 2);
    cairo_pattern_t* p = draw::Vertical(35.5, 41, art::kStoneLight, art::kStoneDark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 0.8);
  }
  // Two logs mirrored by s = −1 and +1; each line is stroked twice, wide and dark then narrow and
  // oak, so every log gets an outline, and the path is rebuilt because the first stroke consumed
  // it.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, kCx + s * 6, 35);
    cairo_line_to(cr, kCx + s * 22, 31);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke(cr);
    cairo_move_to(cr, kCx + s * 6, 35);
    cairo_line_to(cr, kCx + s * 22, 31);
    art::SetSource(cr, art::kOakLight);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
}

// Order matters: the legs go first so the body covers their tops, and the brim goes last so it
// lies over the body and band.
void Pot(cairo_t* cr) {
  // Legs, body, then the brim's outer ring.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, kCx + s * 22, 33);
    cairo_line_to(cr, kCx + s * 26, 38.5);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, kCx + s * 22, 33);
    cairo_line_to(cr, kCx + s * 26, 38.5);
    art::SetSource(cr, art::kIron);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  // A round belly wider than the brim.
  cairo_move_to(cr, kCx - kBrimRx + 2, kBrimY);
  // The belly bulges 12 pixels beyond the brim on each side and bottoms out at y 36.5.
  cairo_curve_to(cr, kCx - kBrimRx - 12, kBrimY + 8, kCx - 30, 36, kCx, 36.5);
  cairo_curve_to(cr, kCx + 30, 36, kCx + kBrimRx + 12, kBrimY + 8, kCx + kBrimRx - 2, kBrimY);
  cairo_close_path(cr);
  // Light on the left fading to dark on the right gives the iron its shading.
  cairo_pattern_t* iron = cairo_pattern_create_linear(kCx - kBrimRx, 0, kCx + kBrimRx, 0);
  art::AddStop(iron, 0, art::kIronLight);
  art::AddStop(iron, 0.35, art::kIron);
  art::AddStop(iron, 1, art::kIronDark);
  cairo_set_source(cr, iron);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(iron);
  Outline(cr);
  // A band of gold round the belly with the six crystal colours set in it.
  cairo_move_to(cr, kCx - kBrimRx - 7.5, kBrimY + 9);
  cairo_curve_to(cr, kCx - 16, kBrimY + 14, kCx + 16, kBrimY + 14, kCx + kBrimRx + 7.5, kBrimY + 9);
  cairo_pattern_t* gold = draw::GoldGradient(kCx - kBrimRx, kBrimY + 6, kCx + kBrimRx, kBrimY + 14);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  for (int i = 0; i < 6; ++i) {
    // Gems drop a little toward the middle to follow the band's sag: i = 0 sits at kBrimY +
    // 11.075, i = 2 and 3 at kBrimY + 11.975. Colours 2 to 7 are used.
    const double x = kCx - 25 + i * 10, y = kBrimY + 12.2 - 0.9 * std::abs(i - 2.5) * 0.5;
    crystals::GemPath(cr, x, y, 2.6, 2.1);
    art::SetSource(cr, crystals::Body(2 + i));
    cairo_fill_preserve(cr);
    Outline(cr, 0.6);
  }
  // Brim: a thick iron ring seen at a slant.
  Ellipse(cr, kCx, kBrimY, kBrimRx, kBrimRy);
  cairo_pattern_t* rim = cairo_pattern_create_linear(kCx - kBrimRx, kBrimY - kBrimRy, kCx + kBrimRx, kBrimY + kBrimRy);
  art::AddStop(rim, 0, art::FromBytes(176, 180, 190));
  art::AddStop(rim, 1, art::kIronDark);
  cairo_set_source(cr, rim);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(rim);
  Outline(cr);
}

// The brew inside the brim; `heat` 0..1 brightens it.
void Brew(cairo_t* cr, double heat) {
  // Set 4 pixels inside the brim across and 2.3 down its height, and 0.6 lower, so the iron ring
  // shows round the brew.
  Ellipse(cr, kCx, kBrimY + 0.6, kBrimRx - 4, kBrimRy - 2.3);
  cairo_pattern_t* p = cairo_pattern_create_radial(kCx - 8, kBrimY, 2, kCx, kBrimY, kBrimRx);
  // At heat 0 the centre is 25% toward the glow colour and the edge 55% brightness; at heat 1
  // these are 85% and 85%.
  art::AddStop(p, 0, art::Mix(kBrew, kBrewGlow, 0.25 + 0.6 * heat));
  art::AddStop(p, 1, art::Scale(kBrew, 0.55 + 0.3 * heat));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, art::kOutline, 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Bubble(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  art::SetSource(cr, kBrewGlow, 0.9);
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::Scale(kBrew, 0.5));
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// A wisp of steam rising from (x, y) to `top`.
void Steam(cairo_t* cr, double x, double y, double top, double sway, double alpha) {
  cairo_move_to(cr, x, y);
  // Control points at 35% and 70% of the rise swing the wisp one way then the other, ending at
  // half the sway.
  cairo_curve_to(cr, x + sway, y - (y - top) * 0.35, x - sway, y - (y - top) * 0.7, x + sway * 0.5, top);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  art::SetSource(cr, art::FromBytes(230, 250, 246), alpha);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
}

struct Shard {
  double x, y;
  int colour;
};

}  // namespace

void Draw(cairo_t* cr, int frame) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Frames 0 and 9 must match, being the resting picture.
  const bool calm = frame == 0 || frame == 9;
  // Heat by frame: 0 and 9 → 0, 1 → 0.3, 2 → 0.6, 3 to 5 → 0.75, 6 to 8 → 1.
  const double heat = calm ? 0.0 : frame <= 2 ? 0.3 * frame : frame <= 5 ? 0.75 : 1.0;
  Glow(cr, heat);
  Hearth(cr);
  Pot(cr);
  Brew(cr, heat);
  // The seed depends only on the frame, so reruns repeat each frame exactly; the Range calls below
  // must stay in this order, or every later value moves.
  noise::Rng rng(0xCA1D00u + static_cast<unsigned>(frame));
  if (frame >= 1 && frame <= 5) {
    // Frames 1 to 5 get 1, 2, 3, 4, 4 bubbles.
    const int bubbles = frame <= 3 ? frame : 4;
    for (int i = 0; i < bubbles; ++i)
      Bubble(cr, kCx + rng.Range(-22, 22), kBrimY + rng.Range(-1.5, 2), rng.Range(1.4, 2.6));
  }
  if (frame >= 3 && frame <= 5) {
    for (int i = 0; i < 3; ++i) {
      const double x = kCx - 16 + i * 16 + rng.Range(-3, 3);
      // Steam opacity is 0.45, 0.55 and 0.65 for frames 3, 4 and 5.
      Steam(cr, x, kBrimY - 3, rng.Range(1, 5), rng.Range(-4, 4), 0.45 + 0.1 * (frame - 3));
    }
  }
  if (frame >= 6 && frame <= 8) {
    // A splash: a crown of brew and crystal shards thrown up.
    const double rise = 4 + 3 * (8 - frame);
    for (int i = 0; i < 5; ++i) {
      const double x = kCx - 18 + i * 9;
      cairo_move_to(cr, x - 3, kBrimY);
      cairo_curve_to(cr, x - 2, kBrimY - rise * 0.6, x - 1, kBrimY - rise, x, kBrimY - rise);
      cairo_curve_to(cr, x + 1, kBrimY - rise, x + 2, kBrimY - rise * 0.6, x + 3, kBrimY);
      cairo_close_path(cr);
      art::SetSource(cr, kBrewGlow, 0.85);
      cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
      // Shard colours cycle through 2 to 7, shifting one place each frame.
      const Shard s{kCx - 24 + i * 16 + rng.Range(-3, 3), kBrimY - rise - rng.Range(0, 6), 2 + (i + frame) % 6};
      // The 3.5 floor stops a shard from being drawn above that height near the cell's top.
      crystals::Gem(cr, s.colour, s.x, std::max(3.5, s.y), 3.4, 2.9);
    }
    items::Sparkle(cr, kCx + 14, 6, 5, 0.9);
  }
  // Restoring undoes the round line join set on entry.
  cairo_restore(cr);
}

// background must be in game-screen coordinates: the offset puts kCauldron's top-left at the
// cell's corner.
canvas::Surface Sheet(cairo_surface_t* background) {
  canvas::Surface sheet = keyed::NewSheet(kGrid, keyed::Key::White);
  canvas::Context cr = canvas::NewContext(sheet.get());
  for (int cell = 1; cell <= 10; ++cell) {
    const canvas::Rect r = kGrid.Cell(cell);
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), r.x, r.y, r.w, r.h);
    // The clip keeps the background copy and the drawing inside this cell.
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), background, r.x - game::kCauldron.x, r.y - game::kCauldron.y);
    cairo_paint(cr.get());
    cairo_translate(cr.get(), r.x, r.y);
    Draw(cr.get(), cell - 1);
    cairo_restore(cr.get());
  }
  // Run once over the whole sheet, after all ten cells are painted.
  keyed::KeepClearOfKey(sheet.get(), {0, 0, kGrid.Width(), kGrid.Height()}, keyed::Key::White);
  return sheet;
}

}  // namespace cauldron
