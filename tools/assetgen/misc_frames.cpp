// Dialog pieces of the misc atlas: the carved oak frame (edges tiled along
// the sides, iron-bound corners), check boxes, text fields and the slider
// track.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "misc_pieces.h"
#include "ornaments.h"
#include "textures.h"

namespace misc {

namespace {

using art::Rgb;

constexpr std::uint32_t kSeed = 0xF4A3E5u;
// Frame sides: 32 on the left and top, 28 on the right and bottom.
constexpr ornaments::Bands kBands{32, 32, 28, 28};
// The pieces are cut from a large imaginary dialog.
constexpr int kBig = 2000;
constexpr int kCornerW = 54, kCornerH = 51;
constexpr int kEdgeLength = 561, kSideLength = 404;
constexpr int kFade = 48;  // grain cross-fade at the end of a tiled piece

// The frame colour at (fx, fy) of the imaginary dialog; a tiled piece of
// length `period` blends its last pixels into the grain of its own start so
// that copies placed end to end join without a seam.
Rgb FrameAt(int fx, int fy, int along, int period) {
  Rgb a{}, b{};
  ornaments::OakFramePixel(fx, fy, kBig, kBig, kBands, kSeed, a);
  const double t = std::clamp((along - (period - kFade)) / static_cast<double>(kFade), 0.0, 1.0);
  if (t <= 0) return a;
  ornaments::OakFramePixel(fx, fy, kBig, kBig, kBands, kSeed, b, -period);
  return art::Mix(a, b, t * t * (3 - 2 * t));
}

void Corner(const Target& t, int ox, int oy, int sx, int sy) {
  canvas::PaintPixels(t.surface, t.rect, [&](int x, int y) {
    const int fx = ox + x, fy = oy + y;
    Rgb c;
    if (ornaments::OakFramePixel(fx, fy, kBig, kBig, kBands, kSeed, c)) return c;
    // Inside the frame: the tile's own paper, unshaded. The edge pieces are
    // frame only and the tile between them has no shadow, so a shadow here
    // would end as a grey patch where the corner does. At the top left this
    // is the very parchment the first tile starts with.
    return textures::DialogPaper(fx, fy);
  });
  // The iron binding: a square plate on the mitre and a strap along each
  // side ending in a point, riveted. (cx0, cy0) is the outer corner.
  cairo_t* cr = t.cr;
  const double cx0 = sx > 0 ? 0 : kCornerW, cy0 = sy > 0 ? 0 : kCornerH;
  const double band_x = sx > 0 ? kBands.left : kBands.right;  // width of the vertical side
  const double band_y = sy > 0 ? kBands.top : kBands.bottom;
  auto P = [&](double u, double v) { return std::pair<double, double>{cx0 + sx * u, cy0 + sy * v}; };
  auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (auto [u, v] : pts) {
      auto [x, y] = P(u, v);
      if (first) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
      first = false;
    }
    cairo_close_path(cr);
  };
  const double my = band_y / 2 - 1.5, mx = band_x / 2 - 1.5;  // strap centre lines
  auto path = [&](cairo_t*) {
    poly({{3, 3}, {band_x - 5, 3}, {band_x - 5, band_y - 5}, {3, band_y - 5}});
    poly({{band_x - 6, my - 5}, {kCornerW - 9, my - 5}, {kCornerW - 3, my}, {kCornerW - 9, my + 5}, {band_x - 6, my + 5}});
    poly({{mx - 5, band_y - 6}, {mx - 5, kCornerH - 9}, {mx, kCornerH - 3}, {mx + 5, kCornerH - 9}, {mx + 5, band_y - 6}});
  };
  cairo_pattern_t* iron = cairo_pattern_create_linear(0, 0, kCornerW, kCornerH);
  art::AddStop(iron, 0, art::kIronLight);
  art::AddStop(iron, 0.5, art::kIron);
  art::AddStop(iron, 1, art::kIronDark);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  draw::Relief(cr, path, iron, 1.0, art::FromBytes(190, 194, 200), art::kIronDark, 0.9, 0.9);
  cairo_pattern_destroy(iron);
  cairo_new_path(cr);
  path(cr);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Rivets and a gem on the plate.
  auto rivet = [&](double u, double v) {
    auto [x, y] = P(u, v);
    draw::Boss(cr, x, y, 1.9, art::kIronDark, art::kIronLight);
  };
  rivet(7, 7);
  rivet(band_x - 9, 7);
  rivet(7, band_y - 9);
  rivet(band_x - 9, band_y - 9);
  rivet(kCornerW - 12, my);
  rivet(mx, kCornerH - 12);
  auto [gx, gy] = P((band_x - 2) / 2, (band_y - 2) / 2);
  draw::Gem(cr, gx, gy, 5, 5, art::kCrystal[2], 0.0);
}

// Shared by the four check-box pictures: an oak frame with a gold fillet
// around a recessed parchment well; `checked` adds a gold check mark and
// `lit` warms the frame and the well (pointer over it).
void CheckBox(const Target& t, bool checked, bool lit) {
  const int n = t.rect.w;
  canvas::PaintPixels(t.surface, t.rect, [&](int x, int y) {
    Rgb c;
    if (ornaments::OakFramePixel(x, y, n, n, {6, 6, 6, 6}, kSeed + 3, c))
      return lit ? art::Mix(art::Scale(c, 1.25), art::kGoldLight, 0.15) : c;
    c = textures::DialogPaper(t.rect.x + x, t.rect.y + y);
    if (lit) c = art::Mix(c, art::kGoldGlint, 0.35);
    const double d = std::min(x - 6, y - 6);  // recessed: shadow on the upper left
    return art::Scale(c, 1.0 - 0.3 * std::exp(-d / 2.0));
  });
  if (!checked) return;
  cairo_t* cr = t.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto mark = [&](double dx, double dy) {
    cairo_move_to(cr, 9.5 + dx, 15.5 + dy);
    cairo_line_to(cr, 14 + dx, 21 + dy);
    cairo_curve_to(cr, 16 + dx, 15 + dy, 19 + dx, 11 + dy, 24 + dx, 7.5 + dy);
  };
  mark(1, 1);
  cairo_set_source_rgba(cr, 0.2, 0.1, 0.05, 0.45);
  cairo_set_line_width(cr, 4.4);
  cairo_stroke(cr);
  mark(0, 0);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 4.4);
  cairo_stroke(cr);
  mark(0, 0);
  cairo_pattern_t* g = draw::GoldGradient(8, 7, 24, 22);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

// A text field: a recessed parchment strip, dark on its shadowed upper and
// left edges and lit on the lower and right ones.
void TextField(const Target& t) {
  const int w = t.rect.w, h = t.rect.h;
  canvas::PaintPixels(t.surface, t.rect, [&](int x, int y) -> Rgb {
    if (x == 0 || y == 0) return art::Scale(art::kOak, 0.8);
    if (x == w - 1 || y == h - 1) return art::kGoldLight;
    if (x == 1 || y == 1) return art::kOutline;
    if (x == w - 2 || y == h - 2) return art::kGoldDark;
    Rgb c = art::Mix(textures::DialogPaper(t.rect.x + x, t.rect.y + y),
                     art::kParchmentLight, 0.4);
    const double d = std::min(x - 2, y - 2);
    return art::Scale(c, 1.0 - 0.25 * std::exp(-d / 2.0));
  });
}

}  // namespace

void DrawTopEdge(const Target& t) {
  canvas::PaintPixels(t.surface, t.rect,
                      [](int x, int y) { return FrameAt(kCornerW + x, y, x, kEdgeLength); });
}

void DrawBottomEdge(const Target& t) {
  canvas::PaintPixels(t.surface, t.rect, [](int x, int y) {
    return FrameAt(kCornerW + x, kBig - kBands.bottom + y, x, kEdgeLength);
  });
}

void DrawLeftEdge(const Target& t) {
  canvas::PaintPixels(t.surface, t.rect,
                      [](int x, int y) { return FrameAt(x, kCornerH + y, y, kSideLength); });
}

void DrawRightEdge(const Target& t) {
  canvas::PaintPixels(t.surface, t.rect, [](int x, int y) {
    return FrameAt(kBig - kBands.right + x, kCornerH + y, y, kSideLength);
  });
}

void DrawCornerTopLeft(const Target& t) { Corner(t, 0, 0, 1, 1); }
void DrawCornerTopRight(const Target& t) { Corner(t, kBig - kCornerW, 0, -1, 1); }
void DrawCornerBottomLeft(const Target& t) { Corner(t, 0, kBig - kCornerH, 1, -1); }
void DrawCornerBottomRight(const Target& t) { Corner(t, kBig - kCornerW, kBig - kCornerH, -1, -1); }

void DrawCheckOff(const Target& t) { CheckBox(t, false, false); }
void DrawCheckOn(const Target& t) { CheckBox(t, true, false); }
void DrawCheckOffLit(const Target& t) { CheckBox(t, false, true); }
void DrawCheckOnLit(const Target& t) { CheckBox(t, true, true); }

void DrawTextField(const Target& t) { TextField(t); }

// The slider track: an oak rail with a dark groove the knob runs in, gold
// caps at both ends.
void DrawScrollTrack(const Target& t) {
  const int w = t.rect.w, h = t.rect.h;
  canvas::PaintPixels(t.surface, t.rect, [&](int x, int y) -> Rgb {
    Rgb c;
    if (ornaments::OakFramePixel(x, y, w, h, {5, 5, 5, 5}, kSeed + 5, c)) return c;
    const int gy = y - 5, gh = h - 10;  // the groove
    const double u = (gy + 0.5) / gh;
    const double depth = 0.35 + 0.5 * std::pow(u, 0.7);  // shadowed under the upper lip
    return art::Scale(textures::Oak(x, y * 3.0, kSeed + 6), depth);
  });
  cairo_t* cr = t.cr;
  for (int end = 0; end < 2; ++end) {
    const double x = end == 0 ? 1 : w - 6;
    cairo_rectangle(cr, x, 1, 5, h - 2);
    cairo_pattern_t* g = draw::GoldGradient(x, 0, x + 5, h);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

}  // namespace misc
