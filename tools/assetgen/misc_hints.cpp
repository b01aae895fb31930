// Hint-bubble pieces of the misc atlas (the pictures beside some hints and
// the bubble's close button) and the game panel's no-clock sign.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "misc_pieces.h"
#include "ornaments.h"
#include "textures.h"

namespace misc {

namespace {

using art::Rgb;

// The bubble's paper is plain, so these pictures fit wherever they stand in it.
void BubbleGround(const Target& t) {
  // Replaces the black from Build with flat bubble paper before the vector drawing goes on top.
  canvas::PaintPixels(t.surface, t.rect, [](int, int) { return art::kBubblePaper; });
}

// Strokes and clears the current path; callers that also fill use cairo_fill_preserve first, so
// one path gets both fill and outline.
void Outline(cairo_t* cr, double width = art::kOutlineMap) {
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A small skull: dome, eye holes, teeth.
void Skull(cairo_t* cr, double cx, double cy, double r) {
  // Cairo's angles run clockwise on screen, so 0.85π to 2.15π passes through 1.5π (straight up)
  // and forms the dome; the lines then close a jaw 1.1r below centre and ±0.55r wide, e.g. r = 5.5
  // gives corners at ±3.0, 6.05 down.
  cairo_arc(cr, cx, cy, r, M_PI * 0.85, M_PI * 2.15);
  cairo_line_to(cr, cx + r * 0.55, cy + r * 1.1);
  cairo_line_to(cr, cx - r * 0.55, cy + r * 1.1);
  cairo_close_path(cr);
  art::SetSource(cr, art::kParchmentLight);
  cairo_fill_preserve(cr);
  Outline(cr, 0.8);
  // Two eye holes at ±0.42r, filled one at a time because each fill clears the path.
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, cx + s * r * 0.42, cy + r * 0.05, r * 0.28, 0, 2 * M_PI);
    art::SetSource(cr, art::kOutline);
    cairo_fill(cr);
  }
}

// The close button: a little oak plaque with "Close" in gold.
void CloseButton(const Target& t, int state) {
  BubbleGround(t);
  cairo_t* cr = t.cr;
  const double w = t.rect.w, h = t.rect.h;
  // State 0 is normal, 1 lit and 2 pressed; pressed moves the word 1 pixel down and right.
  const double shift = state == 2 ? 1 : 0;
  auto plaque = [&](cairo_t* c) { draw::RoundedRect(c, 2.5, 2.5, w - 5, h - 5, 5); };
  // A shadow plaque offset by 1.5, fainter when pressed as if the plaque sat lower.
  cairo_save(cr);
  cairo_translate(cr, 1.5, 1.5);
  plaque(cr);
  cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, state == 2 ? 0.15 : 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 2, 0, h - 2);
  // The wood gradient is brightened by 1.2 when lit and darkened by 0.75 when pressed.
  const double k = state == 1 ? 1.2 : state == 2 ? 0.75 : 1.0;
  art::AddStop(wood, 0, art::Scale(art::kOakLight, k));
  art::AddStop(wood, 0.5, art::Scale(art::kOak, k));
  art::AddStop(wood, 1, art::Scale(art::kOakDark, k));
  plaque(cr);
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  Outline(cr, 1);
  // An inner fillet inset 2 pixels from the plaque, brighter gold when lit.
  draw::RoundedRect(cr, 4.5, 4.5, w - 9, h - 9, 3.5);
  art::SetSource(cr, state == 1 ? art::kGoldLight : art::kGoldDark, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  draw::TextStyle style;
  style.face = art::Face::TextBold;
  style.size = 15;
  style.outline = 0.8;
  style.tracking = 0.6;
  if (state == 2) style.ink = art::kGoldDark;
  // For the 62×29 button the baseline sits at 19.5, or 20.5 when pressed, which centres the cap
  // height roughly.
  draw::CentredText(cr, "Close", w / 2 + shift, h / 2 + 5 + shift, style);
}

}  // namespace

void DrawCloseNormal(const Target& t) { CloseButton(t, 0); }
void DrawCloseLit(const Target& t) { CloseButton(t, 1); }
void DrawClosePressed(const Target& t) { CloseButton(t, 2); }

// Poison: a green bottle with a skull on its label.
void DrawHint25(const Target& t) {
  // The region is 56 wide, so cx = 28 centres the bottle.
  BubbleGround(t);
  cairo_t* cr = t.cr;
  const double cx = 28;
  // A neck 10 wide from y 8 to 22, a body that swells to about ±20, and a round base at y 67.
  auto bottle = [&](cairo_t* c) {
    cairo_move_to(c, cx - 5, 8);
    cairo_line_to(c, cx + 5, 8);
    cairo_line_to(c, cx + 5, 22);
    cairo_curve_to(c, cx + 20, 28, cx + 20, 40, cx + 19, 50);
    cairo_curve_to(c, cx + 18, 64, cx + 10, 67, cx, 67);
    cairo_curve_to(c, cx - 10, 67, cx - 18, 64, cx - 19, 50);
    cairo_curve_to(c, cx - 20, 40, cx - 20, 28, cx - 5, 22);
    cairo_close_path(c);
  };
  bottle(cr);
  // Horizontal gradient across the body width: light on the left, dark on the right.
  cairo_pattern_t* glass = cairo_pattern_create_linear(cx - 20, 0, cx + 20, 0);
  art::AddStop(glass, 0, art::FromBytes(120, 200, 96));
  art::AddStop(glass, 0.35, art::FromBytes(56, 150, 52));
  art::AddStop(glass, 1, art::FromBytes(18, 70, 24));
  cairo_set_source(cr, glass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glass);
  Outline(cr);
  // Cork and a glint.
  cairo_rectangle(cr, cx - 4, 3, 8, 6);
  art::SetSource(cr, art::kOakLight);
  cairo_fill_preserve(cr);
  Outline(cr);
  // A pale highlight curve down the left side of the glass.
  cairo_move_to(cr, cx - 13, 34);
  cairo_curve_to(cr, cx - 15, 42, cx - 15, 50, cx - 13, 56);
  art::SetSource(cr, art::FromBytes(220, 255, 210), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Label with the skull.
  draw::RoundedRect(cr, cx - 11, 38, 22, 20, 2);
  art::SetSource(cr, art::kParchment);
  cairo_fill_preserve(cr);
  Outline(cr, 0.8);
  // The label spans y 38 to 58; a skull centred at 46 with radius 5.5 places the dome above it and
  // the jaw down to about 52.
  Skull(cr, cx, 46, 5.5);
}

// The Cursed Amulet: a dark pendant with a red eye, on a chain.
void DrawHint26(const Target& t) {
  BubbleGround(t);
  cairo_t* cr = t.cr;
  // The chain climbs from near the pendant's loop to y 4, above the picture's top, in two runs of
  // five links.
  const double cx = 28, cy = 44;
  // Chain: two runs of links from the pendant's loop up out of the picture.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 5; ++i) {
      // u runs 0.1 to 0.9, so the links step from (cx ± 1.4, cy − 24) to (cx ± 12.6, cy − 40).
      const double u = (i + 0.5) / 5.0;
      cairo_save(cr);
      cairo_translate(cr, cx + side * 14 * u, cy - 22 - 20 * u);
      // Each link is tilted along its run. Odd links are squashed to 0.7 and even ones stretched
      // to 1.6, so they alternate between edge-on and face-on.
      cairo_rotate(cr, side * -0.95 + (i % 2) * 0.0);
      cairo_scale(cr, (i % 2) ? 0.7 : 1.6, 1);
      cairo_arc(cr, 0, 0, 1.9, 0, 2 * M_PI);
      // Restoring before the stroke keeps the 1.2 line width unscaled, while the link keeps its
      // transformed shape.
      cairo_restore(cr);
      art::SetSource(cr, art::kIronLight);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  // The loop ring at cy − 21 sits on the pendant's tip at cy − 20.
  cairo_arc(cr, cx, cy - 21, 2.5, 0, 2 * M_PI);
  art::SetSource(cr, art::kIron);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Pendant.
  auto pendant = [&](cairo_t* c) {
    // A teardrop from the tip at cy − 20 to the point at cy + 22, about ±12 at its widest.
    cairo_move_to(c, cx, cy - 20);
    cairo_curve_to(c, cx + 16, cy - 12, cx + 16, cy + 10, cx, cy + 22);
    cairo_curve_to(c, cx - 16, cy + 10, cx - 16, cy - 12, cx, cy - 20);
    cairo_close_path(c);
  };
  pendant(cr);
  cairo_pattern_t* metal = cairo_pattern_create_linear(cx - 16, cy - 20, cx + 16, cy + 22);
  art::AddStop(metal, 0, art::FromBytes(110, 96, 120));
  art::AddStop(metal, 0.5, art::FromBytes(52, 40, 62));
  art::AddStop(metal, 1, art::FromBytes(18, 12, 24));
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  Outline(cr);
  // The eye.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.6);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  cairo_restore(cr);
  art::SetSource(cr, art::FromBytes(236, 220, 190));
  cairo_fill_preserve(cr);
  Outline(cr, 0.8);
  // The radial's inner circle is offset up and left, so the iris brightens there.
  cairo_pattern_t* iris = cairo_pattern_create_radial(cx - 1, cy - 1, 0.5, cx, cy, 5);
  art::AddStop(iris, 0, art::FromBytes(255, 120, 90));
  art::AddStop(iris, 1, art::FromBytes(160, 0, 16));
  cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
  cairo_set_source(cr, iris);
  cairo_fill(cr);
  cairo_pattern_destroy(iris);
  // A vertical slit pupil, 1.6 × 7, over the iris.
  cairo_rectangle(cr, cx - 0.8, cy - 3.5, 1.6, 7);
  art::SetSource(cr, art::kOutline);
  cairo_fill(cr);
}

// The shield: a bright heater shield with a cross.
void DrawHint27(const Target& t) {
  BubbleGround(t);
  cairo_t* cr = t.cr;
  const double cx = 28, cy = 37;
  // A shield of size 44 centred at (28, 37), then the cross on top.
  ornaments::Shield(cr, cx, cy, 44, art::FromBytes(232, 232, 238));
  // Both bars go into one path and one fill: a vertical bar 40 tall and a horizontal bar 30 wide,
  // crossing above centre.
  cairo_rectangle(cr, cx - 3.5, cy - 20, 7, 40);
  cairo_rectangle(cr, cx - 15, cy - 9, 30, 7);
  art::SetSource(cr, art::FromBytes(178, 22, 32));
  cairo_fill(cr);
}

// The Crystal Cauldron: an iron pot on legs, crystals glowing over its brim.
void DrawHint7(const Target& t) {
  BubbleGround(t);
  cairo_t* cr = t.cr;
  const double cx = 45, cy = 48;
  // cairo_paint covers the whole clipped region; the glow fades to clear at radius 30 around a
  // point 16 above the pot's centre.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy - 16, 0, cx, cy - 16, 30);
  art::AddStop(glow, 0, art::kGoldGlint, 0.9);
  art::AddStop(glow, 1, art::kGoldGlint, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // Crystals at cx − 12, cx and cx + 12, the middle one raised 6, coloured kCrystal[2], [4] and
  // [6]. They are drawn before the pot, so the brim covers their bases.
  for (int i = 0; i < 3; ++i) draw::Crystal(cr, cx - 12 + i * 12, cy - 18 - (i == 1 ? 6 : 0), 6.5, art::kCrystal[2 + i * 2]);
  // The legs run from cy + 20 and are drawn before the body, which reaches cy + 26 and hides their
  // tops.
  for (int s = -1; s <= 1; s += 2) {  // legs
    cairo_move_to(cr, cx + s * 18, cy + 20);
    cairo_line_to(cr, cx + s * 22, cy + 29);
    art::SetSource(cr, art::kIronDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  // The body hangs from the brim's ends at ±30, cy − 10, down to a rounded base at cy + 26.
  cairo_move_to(cr, cx - 30, cy - 10);
  cairo_curve_to(cr, cx - 34, cy + 16, cx - 18, cy + 26, cx, cy + 26);
  cairo_curve_to(cr, cx + 18, cy + 26, cx + 34, cy + 16, cx + 30, cy - 10);
  cairo_close_path(cr);
  cairo_pattern_t* iron = cairo_pattern_create_linear(cx - 32, cy - 10, cx + 32, cy + 26);
  art::AddStop(iron, 0, art::kIronLight);
  art::AddStop(iron, 0.4, art::kIron);
  art::AddStop(iron, 1, art::kIronDark);
  cairo_set_source(cr, iron);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(iron);
  Outline(cr);
  // The brim.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - 10);
  cairo_scale(cr, 32, 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  art::SetSource(cr, art::kIron);
  cairo_fill_preserve(cr);
  Outline(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - 10);
  cairo_scale(cr, 27, 4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  art::SetSource(cr, art::Mix(art::kCrystal[6], art::kGoldGlint, 0.4));
  cairo_fill(cr);
}

// Turning a piece: three crystals on hexes with a curved arrow round them.
void DrawHint4(const Target& t) {
  BubbleGround(t);
  cairo_t* cr = t.cr;
  const double cx = 60, cy = 42;
  const double r = 14;
  // Three hexes in a triangle: two above at ±12, one 14 below centre.
  const double centres[3][2] = {{cx - 12, cy - 7}, {cx + 12, cy - 7}, {cx, cy + 14}};
  for (int i = 0; i < 3; ++i) {
    draw::Hexagon(cr, centres[i][0], centres[i][1], r, false);
    art::SetSource(cr, art::kParchmentDark);
    cairo_fill_preserve(cr);
    Outline(cr, 0.8);
    draw::Crystal(cr, centres[i][0], centres[i][1], 9, art::kCrystal[2 + i * 2]);
  }
  // Arrow: an arc with a head, clockwise.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Two passes over the same arc, a dark 5-wide stroke and then a gold 2.6-wide one, leave a
  // 1.2-pixel outline on each side.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    // Radius 36 around (60, 44), from −0.95π to −0.15π, which runs clockwise over the top of the
    // hexes.
    cairo_arc(cr, cx, cy + 2, 36, -M_PI * 0.95, -M_PI * 0.15);
    if (pass == 0) {
      art::SetSource(cr, art::kOutline);
      cairo_set_line_width(cr, 5);
    } else {
      art::SetSource(cr, art::kGold);
      cairo_set_line_width(cr, 2.6);
    }
    cairo_stroke(cr);
  }
  // The head sits at the arc's end: cos(−0.15π) ≈ 0.891 and sin ≈ −0.454 give about (92.1, 27.7),
  // and the triangle's tip lies 9 below that, continuing the clockwise turn.
  const double a = -M_PI * 0.15, hx = cx + 36 * std::cos(a), hy = cy + 2 + 36 * std::sin(a);
  cairo_move_to(cr, hx + 8, hy - 4);
  cairo_line_to(cr, hx + 1, hy + 9);
  cairo_line_to(cr, hx - 8, hy - 3);
  cairo_close_path(cr);
  art::SetSource(cr, art::kGold);
  cairo_fill_preserve(cr);
  Outline(cr);
}

// No time limit: an infinity sign in gold on the panel's oak.
void DrawNoClockSign(const Target& t) {
  // The region is 30 × 19 at atlas (384, 194) and starts from game-panel pixels 200..229 ×
  // 539..557; without a game picture it stays black.
  CopyFrom(t, t.sources->game, 200, 539);
  cairo_t* cr = t.cr;
  const double cx = t.rect.w / 2.0, cy = t.rect.h / 2.0;
  // Lemniscate of Bernoulli with a = 11, sampled at 65 points so that i = 64 returns to the start.
  // It spans 22 wide and about 7.8 tall, since sin s cos s / (1 + sin² s) peaks near 0.354.
  auto lemniscate = [&](double dx, double dy) {
    for (int i = 0; i <= 64; ++i) {
      const double s = 2 * M_PI * i / 64;
      const double d = 1 + std::sin(s) * std::sin(s);
      const double x = cx + dx + 11 * std::cos(s) / d, y = cy + dy + 11 * std::sin(s) * std::cos(s) / d;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
  };
  lemniscate(0, 0);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 4.2);
  cairo_stroke(cr);
  // The gold 2.2 stroke over the dark 4.2 one leaves a 1-pixel dark rim on each side.
  lemniscate(0, 0);
  cairo_pattern_t* g = draw::GoldGradient(cx - 11, cy - 6, cx + 11, cy + 6);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

}  // namespace misc
