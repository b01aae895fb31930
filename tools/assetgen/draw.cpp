/*
 * Draws the shared vector pieces with cairo. RoundedRect and Hexagon only add to the current path,
 * and the gradient makers return new patterns. The painters fill or stroke, and most of them leave
 * the path empty. All text goes through the private TextPath. When tracking is non-zero, TextPath
 * places each UTF-8 character on its own and moves the pen by that character's advance plus the
 * tracking. TextWidth and TextInk measure by the same rule, so what is measured matches what
 * LetteredText and CentredText draw.
 */
#include "draw.h"

#include <cmath>
#include <string>
#include <vector>

namespace draw {

using art::Rgb;

// The new sub-path keeps the box from joining a point already on the path. Each quarter arc is
// centred r in from its corner, and cairo_arc draws the straight edge between one arc and the
// next. The corners run clockwise on screen, starting at the top right.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Corner i sits at start + i·60°. Since y grows downwards, the −90° start of the pointy case puts
// the first corner straight up.
void Hexagon(cairo_t* cr, double cx, double cy, double r, bool pointy) {
  const double start = pointy ? -M_PI / 2 : 0;
  for (int i = 0; i < 6; ++i) {
    const double a = start + i * M_PI / 3;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The stops go light, glint at 16%, gold, dark at 58%, then gold and light again before a dark
// end. Every caller shown sets the pattern as its source and then destroys it.
cairo_pattern_t* GoldGradient(double x0, double y0, double x1, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  art::AddStop(p, 0.00, art::kGoldLight);
  art::AddStop(p, 0.16, art::kGoldGlint);
  art::AddStop(p, 0.36, art::kGold);
  art::AddStop(p, 0.58, art::kGoldDark);
  art::AddStop(p, 0.78, art::kGold);
  art::AddStop(p, 0.90, art::kGoldLight);
  art::AddStop(p, 1.00, art::kGoldDark);
  return p;
}

cairo_pattern_t* Vertical(double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  art::AddStop(p, 0, top);
  art::AddStop(p, 1, bottom);
  return p;
}

// The same path is filled three times: shifted by depth along (kLightDx, kLightDy) in the shadow
// colour, shifted the other way in the highlight, then unshifted with source. Only a rim of each
// offset copy stays visible. path must build the same shape on every call.
void Relief(cairo_t* cr, const PathFn& path, cairo_pattern_t* source, double depth, Rgb highlight, Rgb shadow,
            double highlight_alpha, double shadow_alpha) {
  cairo_save(cr);
  cairo_translate(cr, depth * art::kLightDx, depth * art::kLightDy);
  cairo_new_path(cr);
  path(cr);
  art::SetSource(cr, shadow, shadow_alpha);
  cairo_fill(cr);
  cairo_restore(cr);

  cairo_save(cr);
  cairo_translate(cr, -depth * art::kLightDx, -depth * art::kLightDy);
  cairo_new_path(cr);
  path(cr);
  art::SetSource(cr, highlight, highlight_alpha);
  cairo_fill(cr);
  cairo_restore(cr);

  // This last pass is not saved, so source stays set on cr after the call.
  cairo_new_path(cr);
  path(cr);
  cairo_set_source(cr, source);
  cairo_fill(cr);
}

namespace {

// Splits UTF-8 text into its characters (each a short string).
std::vector<std::string> Characters(const char* text) {
  // The lead byte sets the length: 0xF0 and up gives four bytes, 0xE0 three, 0xC0 two, and any
  // other byte one. Copying stops at the terminating zero, and p moves by the bytes actually
  // copied, so a sequence cut short at the end still ends the loop.
  std::vector<std::string> out;
  for (const char* p = text; *p;) {
    int len = 1;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    std::string ch;
    for (int i = 0; i < len && p[i]; ++i) ch.push_back(p[i]);
    p += ch.size();
    out.push_back(ch);
  }
  return out;
}

// Only adds glyph outlines to the path and leaves the font set on cr. With tracking 0, one call
// uses cairo's own spacing.
void TextPath(cairo_t* cr, const char* text, double x, double baseline, const TextStyle& style) {
  art::UseFont(cr, style.face, style.size);
  if (style.tracking == 0) {
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    return;
  }
  double pen = x;
  for (const std::string& ch : Characters(text)) {
    cairo_move_to(cr, pen, baseline);
    cairo_text_path(cr, ch.c_str());
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    pen += e.x_advance + style.tracking;
  }
}

}  // namespace

// Mirrors TextPath so that width matches what is drawn, then drops one tracking because no gap
// follows the last character. Example: three characters of advance 10 with tracking 2 give
// 3·(10+2) − 2 = 34.
double TextWidth(cairo_t* cr, const char* text, const TextStyle& style) {
  cairo_save(cr);
  art::UseFont(cr, style.face, style.size);
  double width = 0;
  if (style.tracking == 0) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    width = e.x_advance;
  } else {
    const auto chars = Characters(text);
    for (const std::string& ch : chars) {
      cairo_text_extents_t e;
      cairo_text_extents(cr, ch.c_str(), &e);
      width += e.x_advance + style.tracking;
    }
    if (!chars.empty()) width -= style.tracking;
  }
  cairo_restore(cr);
  return width;
}

// Reads the extents of the real outlines, not the pen advance. The path is cleared before the
// restore because cairo_restore keeps the path, and the letters would otherwise join the caller's
// next fill.
Ink TextInk(cairo_t* cr, const char* text, double x, double baseline, const TextStyle& style) {
  cairo_save(cr);
  cairo_new_path(cr);
  TextPath(cr, text, x, baseline, style);
  Ink ink{};
  cairo_path_extents(cr, &ink.x0, &ink.y0, &ink.x1, &ink.y1);
  cairo_new_path(cr);
  cairo_restore(cr);
  return ink;
}

// Layers back to front: shadow, outline, fill. Outline width is doubled because a stroke is
// centred on the path, and the fill then covers its inner half. Round joins stop thick outlines
// from spiking at sharp corners.
void LetteredText(cairo_t* cr, const char* text, double x, double baseline, const TextStyle& style) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.shadow > 0) {
    cairo_new_path(cr);
    TextPath(cr, text, x + style.shadow, baseline + style.shadow, style);
    cairo_set_source_rgba(cr, 0, 0, 0, style.shadow_alpha);
    if (style.outline > 0) {
      cairo_set_line_width(cr, style.outline * 2);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  if (style.outline > 0) {
    cairo_new_path(cr);
    TextPath(cr, text, x, baseline, style);
    art::SetSource(cr, style.outline_colour);
    cairo_set_line_width(cr, style.outline * 2);
    cairo_stroke(cr);
  }
  if (style.gold) {
    // A bright lip towards the light, then the burnished body.
    cairo_new_path(cr);
    TextPath(cr, text, x - 0.6, baseline - 0.6, style);
    art::SetSource(cr, art::kGoldGlint, 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);
    TextPath(cr, text, x, baseline, style);
    // The gradient runs diagonally from 0.72·size above the baseline to just below it. For size 20
    // that is (x, baseline−14.4) to (x+7, baseline+1).
    const double top = baseline - style.size * 0.72;
    cairo_pattern_t* gold = GoldGradient(x, top, x + style.size * 0.35, baseline + style.size * 0.05);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
  } else {
    cairo_new_path(cr);
    TextPath(cr, text, x, baseline, style);
    art::SetSource(cr, style.ink);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Starts half of TextWidth to the left. Example: width 80 at cx 100 starts at 60.
void CentredText(cairo_t* cr, const char* text, double cx, double baseline, const TextStyle& style) {
  LetteredText(cr, text, cx - TextWidth(cr, text, style) / 2, baseline, style);
}

// Builds a rhombus with an inner table at 0.45 of its size, drawn as four facets. A non-zero glow
// first adds a halo of radius 2.2·max(rx, ry), which the facets then cover in the middle. At glow
// 1 the base is 35% towards kGoldGlint and the table 65%.
void Gem(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, double glow) {
  cairo_save(cr);
  if (glow > 0) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry) * 2.2);
    art::AddStop(halo, 0, art::Mix(colour, art::kGoldGlint, 0.5), 0.55 * glow);
    art::AddStop(halo, 1, colour, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, std::max(rx, ry) * 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
  }
  const Rgb base = art::Mix(colour, art::kGoldGlint, 0.35 * glow);
  const double tx = rx * 0.45, ty = ry * 0.45;
  const double px[4] = {cx, cx + rx, cx, cx - rx};
  const double py[4] = {cy - ry, cy, cy + ry, cy};
  const double ix[4] = {cx, cx + tx, cx, cx - tx};
  const double iy[4] = {cy - ty, cy, cy + ty, cy};
  // Facets between outer corner i and i+1: up-right, down-right, down-left, up-left.
  const double shade[4] = {1.05, 0.62, 0.78, 1.35};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    cairo_move_to(cr, px[i], py[i]);
    cairo_line_to(cr, px[j], py[j]);
    cairo_line_to(cr, ix[j], iy[j]);
    cairo_line_to(cr, ix[i], iy[i]);
    cairo_close_path(cr);
    // The shade values rank the facets by how they face the top-left light: up-left brightest,
    // down-right darkest.
    art::SetSource(cr, art::Scale(base, shade[i]));
    cairo_fill(cr);
  }
  // The table covers the facets' inner edges. Only the outer rhombus is stroked, so the facet
  // seams have no line.
  cairo_move_to(cr, ix[0], iy[0]);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, ix[i], iy[i]);
  cairo_close_path(cr);
  art::SetSource(cr, art::Mix(base, art::kGoldGlint, 0.25 + 0.4 * glow));
  cairo_fill(cr);
  cairo_move_to(cr, px[0], py[0]);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, px[i], py[i]);
  cairo_close_path(cr);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The inner hexagon (0.55·r) is pushed 0.08·r up and left, towards the light. lit is the dot
// product of each facet's middle direction with the light direction. Facets facing the light come
// out brighter than 0.95 of the colour, and those facing away come out darker.
void Crystal(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  cairo_save(cr);
  const double inner = r * 0.55;
  const double lx = -art::kLightDx, ly = -art::kLightDy;  // towards the light
  for (int i = 0; i < 6; ++i) {
    const double a0 = -M_PI / 2 + i * M_PI / 3, a1 = a0 + M_PI / 3;
    const double mid = (a0 + a1) / 2;
    const double lit = std::cos(mid) * lx + std::sin(mid) * ly;
    cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    cairo_line_to(cr, cx + inner * std::cos(a1) - 0.08 * r, cy + inner * std::sin(a1) - 0.08 * r);
    cairo_line_to(cr, cx + inner * std::cos(a0) - 0.08 * r, cy + inner * std::sin(a0) - 0.08 * r);
    cairo_close_path(cr);
    art::SetSource(cr, art::Scale(colour, 0.95 + 0.5 * lit));
    cairo_fill(cr);
  }
  const double tcx = cx - 0.08 * r, tcy = cy - 0.08 * r;
  Hexagon(cr, tcx, tcy, inner, true);
  cairo_pattern_t* table = cairo_pattern_create_radial(tcx - inner * 0.4, tcy - inner * 0.4, 0, tcx, tcy, inner * 1.2);
  art::AddStop(table, 0, art::Mix(colour, art::kGoldGlint, 0.6));
  art::AddStop(table, 1, art::Scale(colour, 1.05));
  cairo_set_source(cr, table);
  cairo_fill(cr);
  cairo_pattern_destroy(table);
  // The outline follows the unshifted outer hexagon, so the silhouette stays centred on (cx, cy).
  Hexagon(cr, cx, cy, r, true);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The highlight sits 0.4·r up and left of the centre. The function has no save, so the outline
// source and the 0.8 width stay set afterwards. cairo_arc joins any current point to the circle,
// so callers clear the path first.
void Boss(cairo_t* cr, double cx, double cy, double r, Rgb dark, Rgb light) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
  art::AddStop(p, 0, art::Mix(light, art::kGoldGlint, 0.5));
  art::AddStop(p, 0.5, light);
  art::AddStop(p, 1, dark);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, art::kOutline, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

}  // namespace draw
