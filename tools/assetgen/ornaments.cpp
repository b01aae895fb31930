/*
 * Procedural frame and heraldic drawing: OakFramePixel decides per pixel which side of a frame it
 * belongs to and shades it as outline, gold fillet or grooved oak, and both OakFrame overloads
 * feed it to a surface through canvas::PaintPixelsWhere. FrameBosses, Shield, GildedRule and Vine
 * are path-based drawings on a cairo context; Vine's leaves come from a noise::Rng seeded by its
 * argument, so each seed always gives the same vine.
 */
#include "ornaments.h"

#include <algorithm>
#include <cmath>

#include "draw.h"
#include "noise.h"
#include "textures.h"

namespace ornaments {

using art::Rgb;

bool OakFramePixel(int x, int y, int w, int h, Bands b, std::uint32_t seed, Rgb& out, double along_shift) {
  // Distances to the left, top, right and bottom edges, in the same order as band_of, so index i
  // names one side in both arrays.
  const int dist[4] = {x, y, w - 1 - x, h - 1 - y};
  const int band_of[4] = {b.left, b.top, b.right, b.bottom};
  int side = -1;
  double best = 1e9;
  for (int i = 0; i < 4; ++i) {
    // A side whose band is 0 is always skipped, which also keeps the division below away from
    // zero.
    if (dist[i] >= band_of[i]) continue;
    // Mitre: the side whose band this pixel is relatively deepest outside of.
    const double rel = (dist[i] + 0.5) / band_of[i];
    if (rel < best) {
      best = rel;
      side = i;
    }
  }
  if (side < 0) return false;
  const int band = band_of[side];
  const int fillet = 3;  // gold fillet on the inner edge
  const bool vertical = side == 0 || side == 2;
  const double along = (vertical ? y : x) + along_shift;
  const int across = dist[side];  // 0 at the outer edge
  const bool lit_side = side <= 1;  // left and top face the light
  // The outermost and innermost row of every band are outline; with band 10, across 0 and 9 are
  // outline, 6 to 8 are fillet and 1 to 5 are wood.
  if (across < 1 || across == band - 1) {
    out = art::kOutline;
    return true;
  }
  // The fillet fades from light to dark gold inward (u 0, 1/3, 2/3 for band 10), dimmed to 0.72 on
  // the right and bottom.
  if (across >= band - fillet - 1) {
    const double u = (across - (band - fillet - 1.0)) / fillet;
    out = art::Scale(art::Mix(art::kGoldLight, art::kGoldDark, u), lit_side ? 1.0 : 0.72);
    return true;
  }
  // Per-side offsets keep the four sides from sharing the same grain; the wood branch is reached
  // only when across < band - 4, so the divisor below is positive.
  const Rgb c = textures::Oak(along + side * 977.0, across * 3.0 + side * 31.0, seed);
  // Rounded moulding: the shoulder facing the light is bright.
  const double u = across / (band - fillet - 1.0);
  const double facing = lit_side ? 1.0 : -1.0;
  // The sine gives a rounded bulge across the band; the cosine term tilts it, so on the lit sides
  // k runs from 0.60 at the outer edge to 0.96 at the inner one, and the reverse on the other
  // sides.
  double k = 0.78 + 0.5 * std::sin(u * M_PI) - 0.18 * facing * std::cos(u * M_PI);
  if (across < 2) k *= 0.7;
  // A carved groove along the middle of the band.
  const double groove = std::abs(u - 0.55);
  if (groove < 0.05) k *= 0.62;
  else if (groove < 0.09) k *= (u < 0.55) ? 1.25 : 0.8;
  out = art::Scale(c, k);
  return true;
}

void OakFrame(cairo_surface_t* s, canvas::Rect o, Bands bands, std::uint32_t seed) {
  canvas::PaintPixelsWhere(s, o, [&](int x, int y, Rgb& out) {
    return OakFramePixel(x, y, o.w, o.h, bands, seed, out);
  });
}

void OakFrame(cairo_surface_t* s, canvas::Rect o, int band, std::uint32_t seed) {
  OakFrame(s, o, Bands{band, band, band, band}, seed);
}

void FrameBosses(cairo_t* cr, canvas::Rect o, int band, int spacing, Rgb gem) {
  // Corner boss centres sit half a band in from each outer corner, on the middle line of both
  // meeting bands.
  const double h = band / 2.0;
  const double corners[4][2] = {{o.x + h, o.y + h},
                                {o.x + o.w - h, o.y + h},
                                {o.x + h, o.y + o.h - h},
                                {o.x + o.w - h, o.y + o.h - h}};
  for (const auto& c : corners) {
    // A square gilded plate under each corner boss.
    cairo_rectangle(cr, c[0] - h + 1, c[1] - h + 1, band - 2, band - 2);
    cairo_pattern_t* plate = draw::GoldGradient(c[0] - h, c[1] - h, c[0] + h, c[1] + h);
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The 3.5 inset puts the 1-pixel inner line on pixel centres so it stays crisp.
    cairo_rectangle(cr, c[0] - h + 3.5, c[1] - h + 3.5, band - 7, band - 7);
    art::SetSource(cr, art::kGoldShadow, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    draw::Gem(cr, c[0], c[1], h * 0.55, h * 0.55, gem, 0.0);
  }
  // With spacing 0 or below only the corner plates are drawn.
  if (spacing <= 0) return;
  auto boss = [&](double x, double y) { draw::Boss(cr, x, y, band * 0.16, art::kGoldShadow, art::kGold); };
  // Side bosses start half a spacing past the corner band and stop before the far band: height
  // 200, band 20 and spacing 40 give y offsets 40, 80, 120 and 160.
  for (double y = o.y + band + spacing / 2.0; y < o.y + o.h - band; y += spacing) {
    boss(o.x + h, y);
    boss(o.x + o.w - h, y);
  }
  for (double x = o.x + band + spacing / 2.0; x < o.x + o.w - band; x += spacing) {
    boss(x, o.y + h);
    boss(x, o.y + o.h - h);
  }
}

void Shield(cairo_t* cr, double cx, double cy, double w, Rgb field) {
  // The shield is 1.18 times as tall as wide; the path lambda shrinks it by inset on each side and
  // 1.3 times that at the point, bending into the point from 42% of its height.
  const double h = w * 1.18;
  auto path = [&](cairo_t* c, double inset) {
    const double x0 = cx - w / 2 + inset, x1 = cx + w / 2 - inset;
    const double y0 = cy - h / 2 + inset, y1 = cy + h / 2 - inset * 1.3;
    const double ym = y0 + (y1 - y0) * 0.42;
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y0);
    cairo_line_to(c, x1, ym);
    cairo_curve_to(c, x1, ym + (y1 - ym) * 0.55, cx + (x1 - cx) * 0.45, y1 - (y1 - ym) * 0.12, cx, y1);
    cairo_curve_to(c, cx - (cx - x0) * 0.45, y1 - (y1 - ym) * 0.12, x0, ym + (y1 - ym) * 0.55, x0, ym);
    cairo_close_path(c);
  };
  // Cast shadow on the page.
  cairo_save(cr);
  // The shadow is drawn first, shifted 3 right and 4 down inside save/restore, so the rim and
  // field cover all but its lower right offset.
  cairo_translate(cr, 3, 4);
  path(cr, 0);
  cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  // Gold rim.
  path(cr, 0);
  cairo_pattern_t* gold = draw::GoldGradient(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  // Field with a sheen from the top left.
  path(cr, w * 0.09);
  cairo_pattern_t* f = cairo_pattern_create_linear(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
  art::AddStop(f, 0, art::Mix(field, art::kGoldGlint, 0.25));
  art::AddStop(f, 0.45, field);
  art::AddStop(f, 1, art::Scale(field, 0.55));
  cairo_set_source(cr, f);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(f);
  art::SetSource(cr, art::kGoldShadow);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  path(cr, 0);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
}

void GildedRule(cairo_t* cr, double x0, double x1, double y) {
  const double mid = (x0 + x1) / 2;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    // The first pass draws a half-transparent shadow 1 pixel down and right; the second draws the
    // gold line on top.
    const double off = pass == 0 ? 1.0 : 0.0;
    if (pass == 0)
      art::SetSource(cr, art::kGoldShadow, 0.6);
    else {
      cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
      art::AddStop(p, 0, art::kGoldDark);
      art::AddStop(p, 0.35, art::kGoldLight);
      art::AddStop(p, 0.5, art::kGoldGlint);
      art::AddStop(p, 0.65, art::kGoldLight);
      art::AddStop(p, 1, art::kGoldDark);
      cairo_set_source(cr, p);
      // Destroying the pattern right after setting it is allowed because cairo keeps its own
      // reference while it is the source.
      cairo_pattern_destroy(p);
    }
    cairo_set_line_width(cr, 1.6);
    // The rule is broken 12 pixels each side of the middle to leave room for the gem and the two
    // bosses.
    cairo_move_to(cr, x0 + 12 + off, y + off);
    cairo_line_to(cr, mid - 12 + off, y + off);
    cairo_move_to(cr, mid + 12 + off, y + off);
    cairo_line_to(cr, x1 - 12 + off, y + off);
    cairo_stroke(cr);
    // Curled ends.
    cairo_set_line_width(cr, 1.3);
    // The curl's centre is 5 above the line end with radius 5, so starting at angle π/2 puts the
    // arc's first point exactly on the line end.
    cairo_arc_negative(cr, x0 + 12 + off, y - 5 + off, 5, M_PI / 2, -M_PI / 2 - 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, x1 - 12 + off, y - 5 + off, 5, M_PI / 2, 3 * M_PI / 2 + 0.8);
    cairo_stroke(cr);
  }
  draw::Gem(cr, mid, y, 8, 5, art::kCrystal[5], 0.2);
  draw::Boss(cr, mid - 15, y, 2.2, art::kGoldShadow, art::kGoldLight);
  draw::Boss(cr, mid + 15, y, 2.2, art::kGoldShadow, art::kGoldLight);
  cairo_restore(cr);
}

void Vine(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t seed) {
  noise::Rng rng(seed);
  // Both ends must differ: a zero length would divide by zero in the unit direction below.
  const double len = std::hypot(x1 - x0, y1 - y0);
  const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
  const double nx = -uy, ny = ux;
  const double wave = 4.0, period = 46.0;
  // Positions along the run, pushed sideways along the normal by a sine 4 pixels high and 46 long.
  auto at = [&](double t, double& x, double& y) {
    const double s = wave * std::sin(t / period * 2 * M_PI);
    x = x0 + ux * t + nx * s;
    y = y0 + uy * t + ny * s;
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Stem.
  double x, y;
  at(0, x, y);
  cairo_move_to(cr, x, y);
  // The stem is a polyline sampled every 2 pixels, so it can end up to 2 pixels short of the far
  // end.
  for (double t = 2; t <= len; t += 2) {
    at(t, x, y);
    cairo_line_to(cr, x, y);
  }
  art::SetSource(cr, art::kInkFaded);
  cairo_set_line_width(cr, art::kInkLine);
  cairo_stroke(cr);
  // Leaves and berries at every half wave, alternating sides.
  int side = 1;
  // Leaves start at a quarter period and step by half a period, which lands on each crest of the
  // sine; side flips with each step so every leaf points outward from its crest, and none is
  // placed within 6 pixels of the end.
  for (double t = period / 4; t < len - 6; t += period / 2, side = -side) {
    at(t, x, y);
    // Each leaf draws two random numbers in this order (lean, then size), so changing the order or
    // count changes every later leaf.
    const double lean = rng.Range(0.5, 0.9);
    const double dx = (nx * side * 0.8 + ux * lean), dy = (ny * side * 0.8 + uy * lean);
    const double size = rng.Range(7, 10);
    const double tipx = x + dx * size, tipy = y + dy * size;
    // A leaf: two curves from the stem to the tip.
    const double px = -dy * size * 0.35, py = dx * size * 0.35;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * size * 0.3 + px, y + dy * size * 0.3 + py, tipx + px * 0.3, tipy + py * 0.3, tipx,
                   tipy);
    cairo_curve_to(cr, tipx - px * 0.3, tipy - py * 0.3, x + dx * size * 0.3 - px, y + dy * size * 0.3 - py, x, y);
    cairo_close_path(cr);
    art::SetSource(cr, art::Mix(art::kHill, art::kInk, 0.25));
    cairo_fill_preserve(cr);
    art::SetSource(cr, art::kInk, 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // A gold berry on the other side.
    const double bx = x - nx * side * 5, by = y - ny * side * 5;
    draw::Boss(cr, bx, by, 2.0, art::kGoldShadow, art::kGoldLight);
  }
  cairo_restore(cr);
}

}  // namespace ornaments
