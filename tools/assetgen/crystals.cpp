/*
 * Draws the game's crystals with cairo. Gem builds each stone from six shaded bezel facets around
 * a smaller, off-centre hexagonal table, then adds a gradient on the table, an optional engraved
 * symbol, a glint and an outline. Almost every colour passes through Lit, so one Light value
 * flashes or dims the whole gem at once. Symbol traces SymbolPath twice, once for a lip and once
 * for a cut, and picks light or dark inks through LightSymbol's luminance test on Body.
 */
#include "crystals.h"

#include <algorithm>
#include <cmath>

namespace crystals {

using art::Rgb;

namespace {

// Uses the Rec. 709 luma weights on the channels as stored, on the 0..1 scale.
double Luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

Rgb Lit(const Light& light, Rgb c) {
  // Flash is applied first, at most 75 %, so a quarter of the colour survives. Dim is applied
  // after it. With flash 1 and dim 0.5, the colour goes 75 % to warm white and then halfway to
  // dim_to.
  c = art::Mix(c, art::FromBytes(255, 252, 240), std::clamp(light.flash, 0.0, 1.0) * 0.75);
  return art::Mix(c, light.dim_to, std::clamp(light.dim, 0.0, 1.0));
}

// Corner i of a flat-topped hexagon: 0 is the right point, then clockwise.
void Corner(double cx, double cy, double rx, double ry, int i, double& x, double& y) {
  static const double kx[6] = {1, 0.5, -0.5, -1, -0.5, 0.5};
  static const double ky[6] = {0, 1, 1, 0, -1, -1};
  // i % 6 lets callers pass i + 1 == 6 for the closing edge. Because y grows downward, i = 1 is
  // the lower right corner.
  x = cx + kx[i % 6] * rx;
  y = cy + ky[i % 6] * ry;
}

}  // namespace

Rgb Body(int code) {
  if (code == 1) return art::FromBytes(246, 240, 226);
  // Codes other than 1 are clamped: 0 or below gives kCrystal[2], and 8 or above gives
  // kCrystal[7].
  return art::kCrystal[std::clamp(code, 2, 7)];
}

// The prism never gets a light symbol. Colours darker than 0.42 get one.
bool LightSymbol(int code) { return code != 1 && Luminance(Body(code)) < 0.42; }

// This only adds to the current path. Callers fill it. Every code that is not 1..6 falls to the
// crescent.
void SymbolPath(cairo_t* cr, int code, double cx, double cy, double s) {
  switch (code) {
    case 1: {  // star of six rays
      // Twelve vertices, 30° apart and starting straight up, alternate between 1.1 s and 0.42 s,
      // which gives six rays.
      for (int i = 0; i < 12; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 6;
        const double r = (i % 2 == 0) ? s * 1.1 : s * 0.42;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
      }
      cairo_close_path(cr);
      break;
    }
    case 2:  // circle
      // Starting a new sub-path keeps the arc from being joined by a line to the previous point.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, s * 0.72, 0, 2 * M_PI);
      cairo_close_path(cr);
      break;
    case 3:  // triangle, point up
      cairo_move_to(cr, cx, cy - s * 0.95);
      cairo_line_to(cr, cx + s * 0.9, cy + s * 0.68);
      cairo_line_to(cr, cx - s * 0.9, cy + s * 0.68);
      cairo_close_path(cr);
      break;
    case 4:  // square
      cairo_rectangle(cr, cx - s * 0.66, cy - s * 0.66, s * 1.32, s * 1.32);
      break;
    case 5:  // diamond
      cairo_move_to(cr, cx, cy - s * 1.0);
      cairo_line_to(cr, cx + s * 0.68, cy);
      cairo_line_to(cr, cx, cy + s * 1.0);
      cairo_line_to(cr, cx - s * 0.68, cy);
      cairo_close_path(cr);
      break;
    case 6: {  // cross
      const double a = s * 0.95, b = s * 0.32;
      cairo_move_to(cr, cx - b, cy - a);
      cairo_line_to(cr, cx + b, cy - a);
      cairo_line_to(cr, cx + b, cy - b);
      cairo_line_to(cr, cx + a, cy - b);
      cairo_line_to(cr, cx + a, cy + b);
      cairo_line_to(cr, cx + b, cy + b);
      cairo_line_to(cr, cx + b, cy + a);
      cairo_line_to(cr, cx - b, cy + a);
      cairo_line_to(cr, cx - b, cy + b);
      cairo_line_to(cr, cx - a, cy + b);
      cairo_line_to(cr, cx - a, cy - b);
      cairo_line_to(cr, cx - b, cy - b);
      cairo_close_path(cr);
      break;
    }
    default: {  // crescent, horns to the right
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, s * 0.9, M_PI * 0.28, M_PI * 1.72);
      // The inner arc runs backwards around a centre shifted 0.42 s right, which cuts the bite out
      // of the disc.
      cairo_arc_negative(cr, cx + s * 0.42, cy, s * 0.66, M_PI * 1.5, M_PI * 0.5);
      cairo_close_path(cr);
      break;
    }
  }
}

void Symbol(cairo_t* cr, int code, double cx, double cy, double size, double alpha) {
  const bool light = LightSymbol(code);
  const Rgb body = Body(code);
  // Inks are opposite by design. A light symbol gets a pale cut with a darkened lip, and a dark
  // symbol gets a shaded cut with a pale lip.
  const Rgb cut = light ? art::Mix(body, art::FromBytes(255, 250, 236), 0.8) : art::Scale(body, 0.32);
  const Rgb lip = light ? art::Scale(body, 0.45) : art::Mix(body, art::FromBytes(255, 255, 245), 0.65);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
  // The lip is filled first, 0.6 px down-right at 70 % alpha. The cut then covers all of it except
  // a sliver on the lower right.
  SymbolPath(cr, code, cx + 0.6, cy + 0.6, size);
  art::SetSource(cr, lip, 0.7 * alpha);
  cairo_fill(cr);
  cairo_new_path(cr);
  SymbolPath(cr, code, cx, cy, size);
  art::SetSource(cr, cut, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void GemPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  for (int i = 0; i < 6; ++i) {
    double x, y;
    Corner(cx, cy, rx, ry, i, x, y);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Gem(cairo_t* cr, int code, double cx, double cy, double rx, double ry, const Light& light) {
  cairo_save(cr);
  const double k = 0.56;                          // table size
  // Table radii are 0.56 of the outer ones. Its centre shifts 5 % and 6 % up-left.
  const double tx = cx - 0.05 * rx, ty = cy - 0.06 * ry;  // the table leans to the light
  // Bezel facets, each shaded by how it faces the light (top left).
  for (int i = 0; i < 6; ++i) {
    double x0, y0, x1, y1, i0x, i0y, i1x, i1y;
    Corner(cx, cy, rx, ry, i, x0, y0);
    Corner(cx, cy, rx, ry, i + 1, x1, y1);
    Corner(tx, ty, rx * k, ry * k, i, i0x, i0y);
    Corner(tx, ty, rx * k, ry * k, i + 1, i1x, i1y);
    // The midpoint of the outer edge stands in for the facet's normal. Dividing by its length
    // makes facing independent of gem size.
    const double mx = (x0 + x1) / 2 - cx, my = (y0 + y1) / 2 - cy;
    const double len = std::hypot(mx, my);
    const double facing = -(mx * art::kLightDx + my * art::kLightDy) / len;  // 1: towards the light
    // The prism colours each facet differently: i = 0 takes kCrystal[4], and i = 4 wraps to
    // kCrystal[2].
    const Rgb base = code == 1 ? art::kCrystal[2 + (i + 2) % 6] : Body(code);
    // Lit facets blend up to 45 % toward warm white. Shadowed facets darken: at facing -0.4 the
    // scale is 0.8, and at -1 it is 0.5.
    const Rgb c = facing > 0 ? art::Mix(base, art::FromBytes(255, 252, 238), 0.45 * facing)
                             : art::Scale(base, 1.0 + 0.5 * facing);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, i1x, i1y);
    cairo_line_to(cr, i0x, i0y);
    cairo_close_path(cr);
    art::SetSource(cr, Lit(light, c));
    // The fill is kept so the same quad can be stroked with a thin seam at half alpha.
    cairo_fill_preserve(cr);
    art::SetSource(cr, Lit(light, art::Scale(base, 0.55)), 0.5);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
  // The table: light from the top left, deepest colour at the far side.
  const Rgb body = Body(code);
  GemPath(cr, tx, ty, rx * k, ry * k);
  // The gradient runs diagonally across the table's bounding box, from the top left to the bottom
  // right.
  cairo_pattern_t* table = cairo_pattern_create_linear(tx - rx * k, ty - ry * k, tx + rx * k, ty + ry * k);
  art::AddStop(table, 0, Lit(light, art::Mix(body, art::FromBytes(255, 252, 238), code == 1 ? 0.2 : 0.35)));
  art::AddStop(table, 1, Lit(light, code == 1 ? body : art::Scale(body, 0.92)));
  cairo_set_source(cr, table);
  cairo_fill(cr);
  cairo_pattern_destroy(table);
  // The symbol is 0.62 of the table's smaller radius. Its alpha falls to 0.4 at full dim.
  if (light.engraved)
    Symbol(cr, code, tx, ty, std::min(rx, ry) * k * 0.62, 1.0 - 0.6 * std::clamp(light.dim, 0.0, 1.0));
  // A glint on the upper left of the table.
  cairo_save(cr);
  cairo_translate(cr, tx - rx * k * 0.55, ty - ry * k * 0.55);
  cairo_scale(cr, rx * 0.14, ry * 0.08);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the fill keeps the path's ellipse shape. The glint bypasses Lit, so flash
  // leaves it unchanged while dim fades it out.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85 * (1 - std::clamp(light.dim, 0.0, 1.0)));
  cairo_fill(cr);
  // Outline.
  GemPath(cr, cx, cy, rx - 0.5, ry - 0.5);
  // The outline follows dim but ignores flash.
  art::SetSource(cr, art::Mix(art::kOutline, light.dim_to, std::clamp(light.dim, 0.0, 1.0)));
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace crystals
