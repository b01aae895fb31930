/*
 * Draws the bonus item pictures and their glitter with cairo, each centred on a point and sized by
 * one scale s, with nearly every coordinate a fraction of s. Item picks one drawing routine by
 * class and wraps it in a save/restore with round line joins. The routines build paths and hand
 * them to shared helpers: FillGold and Jewel fill with fill_preserve so the path survives for
 * Outline, which strokes and clears it, and that pairing sets the call order throughout. Glitter
 * turns a phase into up to three Sparkle calls that grow and brighten.
 */
#include "items_art.h"

#include <algorithm>
#include <cmath>

#include "draw.h"

namespace items {

using art::Rgb;

namespace {

// Strokes the current path in the outline colour and consumes it, so it must follow a
// fill_preserve; the width is in user units, 0.9 by default.
void Outline(cairo_t* cr, double width = 0.9) {
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Small gold things: bright towards the light, no dark band across them.
void FillGold(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // Callers pass the shape's bounding box as the gradient line, so the glint stop lands at its
  // first corner; fill_preserve keeps the path for the caller's Outline, and the pattern can be
  // destroyed once the fill has used it.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  art::AddStop(g, 0, art::kGoldGlint);
  art::AddStop(g, 0.4, art::kGoldLight);
  art::AddStop(g, 1, art::kGold);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// A small faceted gem (round cabochon with a glint).
void Jewel(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The highlight circle sits 0.4r up and left of the centre with radius 0.1r, so the light stop
  // falls on the upper left; r = 2.5 puts it at (cx - 1, cy - 1).
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
  art::AddStop(p, 0, art::Mix(colour, art::FromBytes(255, 255, 245), 0.7));
  art::AddStop(p, 0.55, colour);
  art::AddStop(p, 1, art::Scale(colour, 0.5));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr, 0.7);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  // The circle is built under a vertical squash of 0.55 and the matrix is restored before
  // painting: cairo stores path points already transformed, so the path stays flattened while the
  // fill and stroke use the unscaled matrix and the outline width is not squashed.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  FillGold(cr, cx - r, cy - r, cx + r, cy + r);
  Outline(cr, 0.8);
  // The same squash gives an inner ring of 0.6r, stroked thin and half transparent as the coin's
  // rim.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, r * 0.6, 0, 2 * M_PI);
  cairo_restore(cr);
  art::SetSource(cr, art::kGoldShadow, 0.6);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

void Coins(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // Three coins of radius 0.3s are piled so the last one drawn lies on top, with the jewel resting
  // on it.
  Coin(cr, cx - s * 0.18, cy + s * 0.2, s * 0.3);
  Coin(cr, cx + s * 0.2, cy + s * 0.12, s * 0.3);
  Coin(cr, cx, cy - s * 0.08, s * 0.3);
  Jewel(cr, cx + s * 0.05, cy - s * 0.1, s * 0.11, gem);
}

void Purse(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // A leather purse tied at the neck, a coin spilling beside it.
  cairo_move_to(cr, cx - s * 0.12, cy - s * 0.22);
  // Two mirrored curves run from the neck's left edge round the bulging bottom at cy + 0.38s to
  // the neck's right edge.
  cairo_curve_to(cr, cx - s * 0.45, cy - s * 0.05, cx - s * 0.42, cy + s * 0.38, cx, cy + s * 0.38);
  cairo_curve_to(cr, cx + s * 0.42, cy + s * 0.38, cx + s * 0.45, cy - s * 0.05, cx + s * 0.12, cy - s * 0.22);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - s * 0.4, cy - s * 0.2, cx + s * 0.4, cy + s * 0.4);
  art::AddStop(p, 0, art::FromBytes(196, 140, 84));
  art::AddStop(p, 1, art::FromBytes(98, 56, 26));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr);
  // The gathered neck and its cord.
  cairo_move_to(cr, cx - s * 0.18, cy - s * 0.36);
  // With the move above, this traces a trapezoid 0.36s wide at the top and 0.2s at the bottom,
  // sitting on the body's top edge at cy - 0.22s.
  cairo_line_to(cr, cx + s * 0.18, cy - s * 0.36);
  cairo_line_to(cr, cx + s * 0.1, cy - s * 0.2);
  cairo_line_to(cr, cx - s * 0.1, cy - s * 0.2);
  cairo_close_path(cr);
  art::SetSource(cr, art::FromBytes(150, 98, 52));
  cairo_fill_preserve(cr);
  Outline(cr, 0.7);
  // The coin and the jewel come last so they overlap the purse body.
  Coin(cr, cx + s * 0.32, cy + s * 0.3, s * 0.2);
  Jewel(cr, cx, cy + s * 0.08, s * 0.12, gem);
}

void Ring(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  cairo_save(cr);
  // The band is an ellipse squashed to 0.8 of its height and centred 0.12s below the item centre;
  // as in Coin, the path survives the restore.
  cairo_translate(cr, cx, cy + s * 0.12);
  cairo_scale(cr, 1, 0.8);
  cairo_arc(cr, 0, 0, s * 0.3, 0, 2 * M_PI);
  cairo_restore(cr);
  art::SetSource(cr, art::kOutline);
  // A wide dark stroke kept by stroke_preserve, then a narrower gold stroke on the same path,
  // leaves a dark edge of (0.16 - 0.09) / 2 = 0.035s on each side; at s = 23 the widths are 3.68
  // and 2.07.
  cairo_set_line_width(cr, s * 0.16);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = draw::GoldGradient(cx - s * 0.3, cy - s * 0.2, cx + s * 0.3, cy + s * 0.4);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, s * 0.09);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  // The setting and its stone.
  cairo_move_to(cr, cx - s * 0.16, cy - s * 0.12);
  // A trapezoid setting sits on top of the band; the stone, drawn after it, overlaps the setting's
  // upper edge.
  cairo_line_to(cr, cx + s * 0.16, cy - s * 0.12);
  cairo_line_to(cr, cx + s * 0.08, cy - s * 0.02);
  cairo_line_to(cr, cx - s * 0.08, cy - s * 0.02);
  cairo_close_path(cr);
  FillGold(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy);
  Outline(cr, 0.6);
  Jewel(cr, cx, cy - s * 0.26, s * 0.17, gem);
}

void Goblet(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // One closed path: a wide bowl from the rim at cy - 0.42s narrows to a stem 0.12s wide, then
  // spreads into a foot 0.52s wide at cy + 0.42s.
  cairo_move_to(cr, cx - s * 0.34, cy - s * 0.42);
  cairo_line_to(cr, cx + s * 0.34, cy - s * 0.42);
  cairo_curve_to(cr, cx + s * 0.34, cy - s * 0.05, cx + s * 0.15, cy + s * 0.05, cx + s * 0.06, cy + s * 0.08);
  cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
  cairo_line_to(cr, cx + s * 0.26, cy + s * 0.42);
  cairo_line_to(cr, cx - s * 0.26, cy + s * 0.42);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.28);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.08);
  cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.05, cx - s * 0.34, cy - s * 0.05, cx - s * 0.34, cy - s * 0.42);
  cairo_close_path(cr);
  FillGold(cr, cx - s * 0.34, cy - s * 0.42, cx + s * 0.34, cy + s * 0.42);
  Outline(cr);
  // Three stones sit across the bowl at -0.17s, 0 and +0.17s from the centre.
  for (int i = -1; i <= 1; ++i) Jewel(cr, cx + i * s * 0.17, cy - s * 0.24, s * 0.08, gem);
}

void Necklace(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // A chain of gold beads hanging in a loop, a large drop at the bottom.
  for (int i = 0; i <= 10; ++i) {
    // Eleven beads span the angles 0.05π to 0.95π; since y adds 0.5s·sin(a), which is positive
    // there, they hang below cy - 0.3s, the lowest (i = 5, a = π/2) at cy + 0.2s and the two ends
    // near cy - 0.22s.
    const double a = M_PI * (0.05 + 0.9 * i / 10.0);
    const double x = cx + s * 0.38 * std::cos(a), y = cy - s * 0.3 + s * 0.5 * std::sin(a);
    cairo_arc(cr, x, y, s * 0.05, 0, 2 * M_PI);
    // Each bead has its own fixed 4-unit gradient box, not scaled by s.
    FillGold(cr, x - 2, y - 2, x + 2, y + 2);
    Outline(cr, 0.4);
  }
  // The drop is two mirrored curves from cy + 0.05s to a point at cy + 0.46s, drawn after the
  // beads so it overlaps the lowest one.
  cairo_move_to(cr, cx, cy + s * 0.05);
  cairo_curve_to(cr, cx + s * 0.22, cy + s * 0.2, cx + s * 0.14, cy + s * 0.42, cx, cy + s * 0.46);
  cairo_curve_to(cr, cx - s * 0.14, cy + s * 0.42, cx - s * 0.22, cy + s * 0.2, cx, cy + s * 0.05);
  cairo_close_path(cr);
  FillGold(cr, cx - s * 0.2, cy, cx + s * 0.2, cy + s * 0.46);
  Outline(cr, 0.7);
  Jewel(cr, cx, cy + s * 0.27, s * 0.12, gem);
}

void Brooch(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // A gold rosette of eight lobes around a great stone, small stones between.
  for (int i = 0; i < 8; ++i) {
    // Eight lobes, one every π/4 on a ring of radius 0.3s, share one gradient box over the whole
    // brooch, so the shading runs on unbroken across them.
    const double a = i * M_PI / 4;
    cairo_arc(cr, cx + s * 0.3 * std::cos(a), cy + s * 0.3 * std::sin(a), s * 0.15, 0, 2 * M_PI);
    FillGold(cr, cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy + s * 0.45);
    Outline(cr, 0.6);
  }
  // The central disc has the lobes' ring radius, so it covers the inner half of each lobe.
  cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * M_PI);
  FillGold(cr, cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy + s * 0.3);
  Outline(cr, 0.6);
  for (int i = 0; i < 4; ++i) {
    // The small stones sit at π/4 + iπ/2, the four diagonals, on the disc's rim over the diagonal
    // lobes.
    const double a = M_PI / 4 + i * M_PI / 2;
    Jewel(cr, cx + s * 0.3 * std::cos(a), cy + s * 0.3 * std::sin(a), s * 0.07, gem);
  }
  Jewel(cr, cx, cy, s * 0.2, gem);
}

void Chest(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // The box is 0.84s wide and runs from cy - 0.08s to cy + 0.4s; the lid and the heap are drawn
  // first so the box covers their lower parts.
  const double x0 = cx - s * 0.42, x1 = cx + s * 0.42, top = cy - s * 0.08, bottom = cy + s * 0.4;
  // Open lid behind, heaped gold and gems inside.
  cairo_move_to(cr, x0 + 1, top);
  cairo_line_to(cr, x0 + s * 0.08, cy - s * 0.42);
  cairo_line_to(cr, x1 - s * 0.08, cy - s * 0.42);
  cairo_line_to(cr, x1 - 1, top);
  cairo_close_path(cr);
  art::SetSource(cr, art::FromBytes(92, 50, 24));
  cairo_fill_preserve(cr);
  Outline(cr, 0.8);
  cairo_move_to(cr, x0 + 2, top + 1);
  // The heap's top is a curve whose control points rise 0.22s above the box top, inset 2 units
  // from each side.
  cairo_curve_to(cr, cx - s * 0.2, top - s * 0.22, cx + s * 0.2, top - s * 0.22, x1 - 2, top + 1);
  cairo_close_path(cr);
  FillGold(cr, x0, top - s * 0.2, x1, top);
  Outline(cr, 0.6);
  Jewel(cr, cx - s * 0.14, top - s * 0.08, s * 0.09, gem);
  Jewel(cr, cx + s * 0.16, top - s * 0.06, s * 0.08, gem);
  // The box with gold bands.
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  cairo_pattern_t* wood = draw::Vertical(top, bottom, art::FromBytes(160, 96, 48), art::FromBytes(88, 46, 20));
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  Outline(cr);
  // Two bands, one 0.12s in from the left edge and one 0.2s in from the right, each 0.08s wide;
  // FillGold leaves the path behind, so new_path drops it and the bands get no outline.
  for (double bx : {x0 + s * 0.12, x1 - s * 0.2}) {
    cairo_rectangle(cr, bx, top, s * 0.08, bottom - top);
    FillGold(cr, bx, top, bx + s * 0.08, bottom);
    cairo_new_path(cr);
  }
  // The lock plate is a 0.14s square, centred and 0.08s below the top; its gradient box starts at
  // the box top rather than at the plate.
  cairo_rectangle(cr, cx - s * 0.07, top + s * 0.08, s * 0.14, s * 0.14);
  FillGold(cr, cx - s * 0.07, top, cx + s * 0.07, top + s * 0.22);
  Outline(cr, 0.5);
}

void Crown(cairo_t* cr, double cx, double cy, double s, Rgb gem) {
  // Three points: the sides rise to cy - 0.22s and the centre to cy - 0.4s, with dips to band -
  // 0.02s between them; band and base bound the rectangle later drawn over the lower part.
  const double x0 = cx - s * 0.44, x1 = cx + s * 0.44, base = cy + s * 0.3, band = cy + s * 0.08;
  cairo_move_to(cr, x0, base);
  cairo_line_to(cr, x0, cy - s * 0.22);
  cairo_line_to(cr, cx - s * 0.22, band - s * 0.02);
  cairo_line_to(cr, cx, cy - s * 0.4);
  cairo_line_to(cr, cx + s * 0.22, band - s * 0.02);
  cairo_line_to(cr, x1, cy - s * 0.22);
  cairo_line_to(cr, x1, base);
  cairo_close_path(cr);
  FillGold(cr, x0, cy - s * 0.4, x1, base);
  Outline(cr);
  cairo_rectangle(cr, x0, band, x1 - x0, base - band);
  cairo_pattern_t* g = draw::GoldGradient(x0, band, x1, base);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, 0.7);
  for (double px : {x0, cx, x1}) {
    // The exact comparison holds because px is copied from cx itself; the centre knob goes on the
    // tall point and the outer two on the side points.
    const double py = px == cx ? cy - s * 0.4 : cy - s * 0.22;
    cairo_arc(cr, px, py, s * 0.06, 0, 2 * M_PI);
    FillGold(cr, px - 2, py - 2, px + 2, py + 2);
    Outline(cr, 0.5);
  }
  // The jewels sit on the band's vertical middle: a larger one at the centre, flanked by two
  // smaller ones at ±0.26s.
  Jewel(cr, cx, band + (base - band) / 2, s * 0.1, gem);
  Jewel(cr, cx - s * 0.26, band + (base - band) / 2, s * 0.07, gem);
  Jewel(cr, cx + s * 0.26, band + (base - band) / 2, s * 0.07, gem);
}

void Poison(cairo_t* cr, double cx, double cy, double s) {
  // A neck 0.18s wide runs from cy - 0.34s to cy - 0.16s, then a round body reaches down to cy +
  // 0.44s.
  cairo_move_to(cr, cx - s * 0.09, cy - s * 0.34);
  cairo_line_to(cr, cx + s * 0.09, cy - s * 0.34);
  cairo_line_to(cr, cx + s * 0.09, cy - s * 0.16);
  cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.08, cx + s * 0.4, cy + s * 0.44, cx, cy + s * 0.44);
  cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.44, cx - s * 0.4, cy - s * 0.08, cx - s * 0.09, cy - s * 0.16);
  cairo_close_path(cr);
  // Both y values are 0, so only x sets the shading, running light on the left to dark on the
  // right.
  cairo_pattern_t* glass = cairo_pattern_create_linear(cx - s * 0.4, 0, cx + s * 0.4, 0);
  art::AddStop(glass, 0, art::FromBytes(140, 226, 110));
  art::AddStop(glass, 0.4, art::FromBytes(52, 160, 52));
  art::AddStop(glass, 1, art::FromBytes(14, 70, 22));
  cairo_set_source(cr, glass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glass);
  Outline(cr);
  // The stopper overlaps the top of the neck because it is drawn after the bottle.
  cairo_rectangle(cr, cx - s * 0.08, cy - s * 0.46, s * 0.16, s * 0.12);
  art::SetSource(cr, art::kOakLight);
  cairo_fill_preserve(cr);
  Outline(cr, 0.6);
  // The skull on the belly.
  const double sy = cy + s * 0.16, r = s * 0.14;
  // In cairo's y-down space the arc runs clockwise from 0.85π through the top (1.5π) to 2.15π,
  // giving the cranium; the two lines then close it with a jaw 1.05r below sy.
  cairo_arc(cr, cx, sy, r, M_PI * 0.85, M_PI * 2.15);
  cairo_line_to(cr, cx + r * 0.55, sy + r * 1.05);
  cairo_line_to(cr, cx - r * 0.55, sy + r * 1.05);
  cairo_close_path(cr);
  art::SetSource(cr, art::FromBytes(246, 240, 222));
  cairo_fill(cr);
  // side takes -1 and then +1: two dark eye sockets at ±0.42r, filled without an outline.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, cx + side * r * 0.42, sy + r * 0.05, r * 0.3, 0, 2 * M_PI);
    art::SetSource(cr, art::kOutline);
    cairo_fill(cr);
  }
}

void Amulet(cairo_t* cr, double cx, double cy, double s) {
  // The cord is an open V, stroked on its own before the pendant covers its point.
  cairo_move_to(cr, cx - s * 0.3, cy - s * 0.46);
  cairo_line_to(cr, cx, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.3, cy - s * 0.46);
  art::SetSource(cr, art::kIronLight);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy - s * 0.26);
  // The pendant is two mirrored curves from cy - 0.26s to a point at cy + 0.46s.
  cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.16, cx + s * 0.36, cy + s * 0.3, cx, cy + s * 0.46);
  cairo_curve_to(cr, cx - s * 0.36, cy + s * 0.3, cx - s * 0.4, cy - s * 0.16, cx, cy - s * 0.26);
  cairo_close_path(cr);
  cairo_pattern_t* metal = cairo_pattern_create_linear(cx - s * 0.4, cy - s * 0.3, cx + s * 0.4, cy + s * 0.5);
  art::AddStop(metal, 0, art::FromBytes(124, 108, 136));
  art::AddStop(metal, 0.5, art::FromBytes(54, 40, 64));
  art::AddStop(metal, 1, art::FromBytes(20, 12, 26));
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  Outline(cr);
  // The red eye.
  cairo_save(cr);
  // An eye-white ellipse 0.44s wide and 0.6 as tall, built under a temporary squash, then a red
  // iris of radius 0.11s and a slit pupil 0.05s by 0.18s, all on one centre.
  cairo_translate(cr, cx, cy + s * 0.06);
  cairo_scale(cr, 1, 0.6);
  cairo_arc(cr, 0, 0, s * 0.22, 0, 2 * M_PI);
  cairo_restore(cr);
  art::SetSource(cr, art::FromBytes(236, 214, 180));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + s * 0.06, s * 0.11, 0, 2 * M_PI);
  art::SetSource(cr, art::FromBytes(220, 16, 24));
  cairo_fill(cr);
  cairo_rectangle(cr, cx - s * 0.025, cy + s * 0.06 - s * 0.09, s * 0.05, s * 0.18);
  art::SetSource(cr, art::kOutline);
  cairo_fill(cr);
}

void ShieldItem(cairo_t* cr, double cx, double cy, double s) {
  // Height follows width: at s = 23, w ≈ 17.94 and h ≈ 20.63; the straight sides end at mid, 40%
  // of the way down, and the curves meet at the tip.
  const double w = s * 0.78, h = w * 1.15, top = cy - h / 2, mid = top + h * 0.4, tip = top + h;
  // Traces the shield outline shrunk by inset; it is called three times because each fill consumes
  // the path.
  auto path = [&](double inset) {
    cairo_move_to(cr, cx - w / 2 + inset, top + inset);
    cairo_line_to(cr, cx + w / 2 - inset, top + inset);
    cairo_line_to(cr, cx + w / 2 - inset, mid);
    cairo_curve_to(cr, cx + w / 2 - inset, mid + (tip - mid) * 0.55, cx + w * 0.2, tip - inset - 1, cx, tip - inset);
    cairo_curve_to(cr, cx - w * 0.2, tip - inset - 1, cx - w / 2 + inset, mid + (tip - mid) * 0.55, cx - w / 2 + inset,
                   mid);
    cairo_close_path(cr);
  };
  path(0);
  FillGold(cr, cx - w / 2, top, cx + w / 2, tip);
  // FillGold kept the outer path, and clearing it stops the inset field from becoming a second
  // subpath of the next fill.
  cairo_new_path(cr);
  path(s * 0.08);
  cairo_pattern_t* field = cairo_pattern_create_linear(cx - w / 2, top, cx + w / 2, tip);
  art::AddStop(field, 0, art::FromBytes(255, 255, 250));
  art::AddStop(field, 1, art::FromBytes(188, 190, 200));
  cairo_set_source(cr, field);
  cairo_fill(cr);
  cairo_pattern_destroy(field);
  // Both bars of the cross go into one path and one fill, so their overlap is painted only once.
  cairo_rectangle(cr, cx - s * 0.06, top + s * 0.1, s * 0.12, h - s * 0.24);
  cairo_rectangle(cr, cx - w / 2 + s * 0.1, mid - s * 0.12, w - s * 0.2, s * 0.12);
  art::SetSource(cr, art::FromBytes(196, 20, 32));
  cairo_fill(cr);
  // The outer path is traced again so the outline lies over the border, the field and the cross.
  path(0);
  Outline(cr);
}

}  // namespace

void Item(cairo_t* cr, int item_class, Rgb gem, double cx, double cy, double s) {
  // Save and restore wrap the drawing so the round line join, and any source or width the routines
  // set, do not leak to the caller.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (item_class) {
    // Classes 1 to 8 take the gem colour; 9 and 10 ignore it.
    case 1: Coins(cr, cx, cy, s, gem); break;
    case 2: Purse(cr, cx, cy, s, gem); break;
    case 3: Ring(cr, cx, cy, s, gem); break;
    case 4: Goblet(cr, cx, cy, s, gem); break;
    case 5: Necklace(cr, cx, cy, s, gem); break;
    case 6: Brooch(cr, cx, cy, s, gem); break;
    case 7: Chest(cr, cx, cy, s, gem); break;
    case 8: Crown(cr, cx, cy, s, gem); break;
    case 9: Poison(cr, cx, cy, s); break;
    case 10: Amulet(cr, cx, cy, s); break;
    // Any class outside 1..10, including 0 and negative values, falls through to the shield.
    default: ShieldItem(cr, cx, cy, s); break;
  }
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, double strength) {
  cairo_save(cr);
  // The soft core is a radial gradient of radius 0.55r, running from the given strength as alpha
  // at the centre to fully transparent at its rim.
  cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.55);
  cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 0.95, strength);
  cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.9, 0.6, 0);
  cairo_set_source(cr, core);
  cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
  // t is the half-width of the star's waist: the eight points alternate between four tips at
  // distance r and inner corners at (±t, ±t), so r = 10 gives t = 1.6.
  const double t = r * 0.16;
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx + t, cy - t);
  cairo_line_to(cr, cx + r, cy);
  cairo_line_to(cr, cx + t, cy + t);
  cairo_line_to(cr, cx, cy + r);
  cairo_line_to(cr, cx - t, cy + t);
  cairo_line_to(cr, cx - r, cy);
  cairo_line_to(cr, cx - t, cy - t);
  cairo_close_path(cr);
  // strength is used as the star's alpha, so it is meant to lie in 0..1.
  cairo_set_source_rgba(cr, 1, 0.98, 0.86, strength);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Glitter(cairo_t* cr, double cx, double cy, double size, int phase) {
  // Phase 1 and anything below it draw nothing.
  if (phase <= 1) return;
  // t runs from 1/6 at phase 2 to 1 at phase 7. At phase 4 with size 26, t = 0.5, giving a first
  // sparkle of radius 7.02 and strength 0.75, a second (drawn from phase 3 on) of radius 4.68, and
  // no third, which starts at phase 5.
  const double t = (phase - 1) / 6.0;  // 0..1
  Sparkle(cr, cx + size * 0.3, cy - size * 0.3, size * (0.12 + 0.3 * t), 0.5 + 0.5 * t);
  if (phase >= 3) Sparkle(cr, cx - size * 0.34, cy + size * 0.12, size * (0.08 + 0.2 * t), 0.4 + 0.5 * t);
  if (phase >= 5) Sparkle(cr, cx + size * 0.08, cy + size * 0.38, size * (0.06 + 0.16 * t), 0.4 + 0.5 * t);
}

}  // namespace items
