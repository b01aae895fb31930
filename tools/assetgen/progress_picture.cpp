/*
 * Paints the 800 x 600 progress map and cuts the game's sprite sheets from it. Build lays
 * per-pixel parchment with burnt edges, then draws the lake, seeded scenery kept off the places in
 * kKeepOut and off the road, the crystal deposits, the road itself, the banner, the two text boxes
 * with their captions and, last, the oak frame. Markers and Decorations take that finished map and
 * copy its pixels at each marker or decoration position into sheet cells before adding a seal or a
 * glitter phase, so they must be called after Build with its result. Banner and Seal draw the same
 * shapes wherever a caller's context points.
 */
#include "progress_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crystals.h"
#include "draw.h"
#include "items_art.h"
#include "noise.h"
#include "ornaments.h"
#include "progress_layout.h"
#include "textures.h"

namespace progress {

using art::Rgb;

namespace {

// Base seed of the map. The parchment uses it as is, and the edge burn, frame, scenery placement
// and mountain noise each add their own offset (+1, +2, +40, +41), so each draws from its own
// stream.
constexpr std::uint32_t kMapSeed = 0x3A9C0Bu;
// Width of the oak frame in pixels. The edge burn is measured inside it, Clear keeps scenery
// kFrame + 10 = 34 px from each edge, and OakFrame and FrameBosses are drawn with it.
constexpr int kFrame = 24;

// A point in map pixels, held as doubles so the road's spline samples keep their fractions.
struct P {
  double x, y;
};

// Centre of marker i's rectangle. For example, marker 0 at {232, 175, 50, 44} gives (257, 197).
P Centre(int i) {
  const canvas::Rect& r = kMarkers[i];
  return {r.x + r.w / 2.0, r.y + r.h / 2.0};
}

// Places the program writes on or copies over: no scenery there.
constexpr canvas::Rect kKeepOut[] = {
    {216, 46, 368, 96},    // the banner and its tails
    {52, 46, 182, 54},     // mode and difficulty
    {kPlayerPanel.x - 6, kPlayerPanel.y - 4, kPlayerPanel.w + 12, kPlayerPanel.h + 8},  // the player's ledger
    {kRecordBox.x - 6, kRecordBox.y - 4, kRecordBox.w + 12, kRecordBox.h + 8},          // best score of the level
    {296, 428, 478, 136},  // prompts, difficulty boxes, buttons, next level
    {630, 348, 110, 104},  // compass
    {345, 220, 110, 159},  // lives picture
};

// True when (x, y) lies at least `margin` outside every keep-out rectangle and every marker, and
// more than 34 px inside the map's edge. The tests are strict, so a point exactly on a grown edge
// counts as clear.
bool Clear(double x, double y, double margin) {
  for (const canvas::Rect& r : kKeepOut)
    if (x > r.x - margin && x < r.x + r.w + margin && y > r.y - margin && y < r.y + r.h + margin) return false;
  for (int i = 0; i < 36; ++i) {
    const canvas::Rect& r = kMarkers[i];
    // Index 35's rectangle spans 264..536 by 165..437. Testing it like the others would empty the
    // whole middle of the map, so only a circle around its centre (400, 301) is kept out.
    if (i == 35) {
      // The heart of the realm: only the lake and its shore.
      if (std::hypot(x - 400, y - 301) < 120 + margin) return false;
      continue;
    }
    if (x > r.x - margin && x < r.x + r.w + margin && y > r.y - margin && y < r.y + r.h + margin) return false;
  }
  // With kFrame 24, a clear point needs 34 < x < 766 and 34 < y < 566.
  return x > kFrame + 10 && y > kFrame + 10 && x < 800 - kFrame - 10 && y < 600 - kFrame - 10;
}

// The road: a Catmull-Rom curve through the markers' centres, 1..36.
std::vector<P> Road() {
  // A segment runs from c[i] to c[i + 1] and needs c[i - 1] and c[i + 2] as well. So the first
  // point and the repeated last one serve only to set the curve's direction at its two ends.
  std::vector<P> c;
  // With marker 0's centre at (257, 197), this point is (217, 227).
  c.push_back({Centre(0).x - 40, Centre(0).y + 30});  // it comes in from the west
  for (int i = 0; i < 35; ++i) c.push_back(Centre(i));
  // (400, 301) is also the centre of marker 36, {264, 165, 272, 272}. Pushing it twice gives the
  // last segment its fourth point.
  c.push_back({400, 301});
  c.push_back({400, 301});
  std::vector<P> out;
  // The 38 control points give i = 1..35, which is 35 segments of 12 samples each (420 points). k
  // stops at 11, so a segment's end is sampled only once, as the next segment's start.
  for (std::size_t i = 1; i + 2 < c.size(); ++i)
    for (int k = 0; k < 12; ++k) {
      const double t = k / 12.0, t2 = t * t, t3 = t2 * t;
      const P &p0 = c[i - 1], &p1 = c[i], &p2 = c[i + 1], &p3 = c[i + 2];
      auto f = [&](double a, double b, double cc, double d) {
        // Uniform Catmull-Rom: at t = 0 it returns b and at t = 1 it returns cc, so the curve
        // passes through every marker centre.
        return 0.5 * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 + (-a + 3 * b - 3 * cc + d) * t3);
      };
      out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
    }
  // The loop never reaches t = 1 of the last segment, so its end, the heart's centre c[36], is
  // appended, giving 421 points in all.
  out.push_back(c[c.size() - 2]);
  return out;
}

// Measures to the nearest sample, not the nearest point on the polyline, so the result can exceed
// the true distance by up to half the gap between neighbouring samples.
double DistanceToRoad(const std::vector<P>& road, double x, double y) {
  double best = 1e9;
  for (const P& p : road) best = std::min(best, std::hypot(p.x - x, p.y - y));
  return best;
}

// Needs a non-empty list. pts[0] is moved to and then lined to again, a zero-length first step.
void Path(cairo_t* cr, const std::vector<P>& pts) {
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (const P& p : pts) cairo_line_to(cr, p.x, p.y);
}

// Three strokes of the same path, widest first: a 7 px dark edge, a 4.6 px sand-coloured bed that
// leaves 1.2 px of edge on each side, and a dashed 1.2 px centre line. The save/restore keeps the
// round caps, joins and dash pattern from reaching later drawing.
void DrawRoad(cairo_t* cr, const std::vector<P>& road) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Path(cr, road);
  art::SetSource(cr, art::kInkFaded, 0.85);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  Path(cr, road);
  art::SetSource(cr, art::FromBytes(222, 196, 146));
  cairo_set_line_width(cr, 4.6);
  cairo_stroke(cr);
  Path(cr, road);
  const double dashes[2] = {2.5, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  art::SetSource(cr, art::kInkFaded, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Ink scenery: mountains, forests and hills drawn like a map-maker's.
void Mountain(cairo_t* cr, double x, double y, double s) {
  // A triangle standing on (x, y), 2s wide and 1.2s high, with its peak 0.1s left of centre. Fill
  // and ink outline come first; the shade and snow are then filled over them without an outline.
  cairo_move_to(cr, x - s, y);
  cairo_line_to(cr, x - s * 0.1, y - s * 1.2);
  cairo_line_to(cr, x + s, y);
  cairo_close_path(cr);
  art::SetSource(cr, art::Mix(art::kParchmentDark, art::kStone, 0.35));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kInk, 0.85);
  cairo_set_line_width(cr, art::kInkLine);
  cairo_stroke(cr);
  // Shade on the side away from the light, snow on the peak.
  cairo_move_to(cr, x - s * 0.1, y - s * 1.2);
  cairo_line_to(cr, x + s, y);
  cairo_line_to(cr, x + s * 0.15, y);
  cairo_close_path(cr);
  art::SetSource(cr, art::kInkFaded, 0.35);
  cairo_fill(cr);
  cairo_move_to(cr, x - s * 0.1, y - s * 1.2);
  cairo_line_to(cr, x - s * 0.36, y - s * 0.86);
  cairo_line_to(cr, x - s * 0.12, y - s * 0.92);
  cairo_line_to(cr, x + s * 0.12, y - s * 0.8);
  cairo_close_path(cr);
  art::SetSource(cr, art::kParchmentLight);
  cairo_fill(cr);
}

void Tree(cairo_t* cr, double x, double y, double s) {
  // The trunk rises 0.5s; the crown is a circle of radius 0.55s centred 0.9s up. Its bottom at
  // 0.35s up therefore overlaps the trunk's top, and the small pale disc up and to the left marks
  // the light.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 0.5);
  art::SetSource(cr, art::kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, x, y - s * 0.9, s * 0.55, 0, 2 * M_PI);
  art::SetSource(cr, art::Mix(art::kHill, art::kParchmentDark, 0.25));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kInk, 0.8);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_arc(cr, x - s * 0.18, y - s * 1.05, s * 0.18, 0, 2 * M_PI);
  art::SetSource(cr, art::kParchmentLight, 0.35);
  cairo_fill(cr);
}

void Hill(cairo_t* cr, double x, double y, double s) {
  // Outline only, with no fill, so the parchment shows through. The second, fainter curve hatches
  // the right flank.
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s * 0.5, y - s * 0.7, x + s * 0.5, y - s * 0.7, x + s, y);
  art::SetSource(cr, art::kInkFaded, 0.8);
  cairo_set_line_width(cr, art::kInkLine);
  cairo_stroke(cr);
  cairo_move_to(cr, x + s * 0.1, y - s * 0.45);
  cairo_curve_to(cr, x + s * 0.4, y - s * 0.35, x + s * 0.6, y - s * 0.2, x + s * 0.7, y - s * 0.05);
  art::SetSource(cr, art::kInkFaded, 0.4);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Scenery(cairo_t* cr, const std::vector<P>& road) {
  // Rejection sampling: up to 3000 random points, keeping at most 150 things. Each try draws x,
  // then y, then a Uniform only when the noise did not pick a mountain, then the size. Changing
  // that order or the ranges moves every later piece of scenery.
  noise::Rng rng(kMapSeed + 40);
  struct Thing {
    double x, y, s;
    int kind;
  };
  std::vector<Thing> things;
  for (int tries = 0; tries < 3000 && things.size() < 150; ++tries) {
    const double x = rng.Range(30, 770), y = rng.Range(30, 570);
    // Mountains appear only where the slowly varying noise exceeds 0.55, so they come in patches.
    // Elsewhere 70 % of draws become trees and 30 % hills.
    const int kind = noise::Fbm2(x / 150, y / 150, 2, 0.5, kMapSeed + 41) > 0.55 ? 0 : (rng.Uniform() < 0.7 ? 1 : 2);
    const double s = kind == 0 ? rng.Range(9, 15) : kind == 1 ? rng.Range(6, 8) : rng.Range(10, 16);
    // Both tests are taken near the middle of the shape (0.6s above its base for the keep-outs,
    // 0.5s for the road), with margins that grow with size. For example, a 12 px mountain needs 15
    // px of clear space and must be at least 21 px from the road.
    if (!Clear(x, y - s * 0.6, s + 3) || DistanceToRoad(road, x, y - s * 0.5) < s + 9) continue;
    bool crowded = false;
    // Two things are too close when their base points are nearer than 0.9 of their summed sizes; a
    // 12 px mountain and a 7 px tree must be 17.1 px apart.
    for (const Thing& t : things) crowded |= std::hypot(t.x - x, t.y - y) < (t.s + s) * 0.9;
    if (crowded) continue;
    things.push_back({x, y, s, kind});
  }
  // Drawn from top to bottom, so things lower on the map overlap those above them.
  std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.y < b.y; });
  for (const Thing& t : things) {
    if (t.kind == 0) Mountain(cr, t.x, t.y, t.s);
    else if (t.kind == 1) Tree(cr, t.x, t.y, t.s);
    else Hill(cr, t.x, t.y, t.s);
  }
}

// The lake at the heart of the realm, and the glittering places.
void Lake(cairo_t* cr) {
  // Drawn in coordinates centred at (400, 306). The outline's control points stay within 70 px of
  // that centre, well inside the 120 px circle Clear keeps free around (400, 301).
  cairo_save(cr);
  cairo_translate(cr, 400, 306);
  cairo_move_to(cr, -62, 0);
  cairo_curve_to(cr, -64, -40, -20, -52, 8, -46);
  cairo_curve_to(cr, 46, -40, 70, -20, 64, 8);
  cairo_curve_to(cr, 58, 40, 20, 52, -10, 46);
  cairo_curve_to(cr, -44, 40, -60, 26, -62, 0);
  cairo_close_path(cr);
  // The highlight sits up and to the left of the centre, fading to deep water at radius 70.
  cairo_pattern_t* water = cairo_pattern_create_radial(-14, -14, 4, 0, 0, 70);
  art::AddStop(water, 0, art::FromBytes(150, 196, 206));
  art::AddStop(water, 1, art::FromBytes(78, 128, 150));
  cairo_set_source(cr, water);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  art::SetSource(cr, art::kInk, 0.85);
  cairo_set_line_width(cr, art::kInkLine);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {  // ripples
    // Five ripples 12 px apart, from y -26 to 22, widest in the middle: half-widths 18, 24, 30,
    // 24, 18.
    const double y = -26 + i * 12, w = 30 - std::abs(i - 2) * 6;
    cairo_move_to(cr, -w, y);
    cairo_curve_to(cr, -w / 2, y - 2, w / 2, y + 2, w, y);
    art::SetSource(cr, art::kParchmentLight, 0.5);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Deposit(cairo_t* cr, double x, double y, int colour) {
  // A rock with crystals growing from it.
  cairo_move_to(cr, x - 14, y + 10);
  cairo_curve_to(cr, x - 12, y - 2, x + 10, y - 4, x + 14, y + 10);
  cairo_close_path(cr);
  art::SetSource(cr, art::Mix(art::kStone, art::kParchmentDark, 0.3));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kInk, 0.85);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  crystals::Gem(cr, colour, x - 5, y + 2, 5, 4.2);
  crystals::Gem(cr, 1 + (colour % 7), x + 5, y - 1, 6, 5);
  crystals::Gem(cr, colour, x + 1, y + 6, 3.6, 3);
}

// A framed box of parchment for texts, with a gilded rule inside its edge.
void Box(cairo_t* cr, canvas::Rect r) {
  // The drop shadow is the same rounded box offset by 2.5, 3 in translucent brown. The box itself
  // is offset half a pixel so its edges lie on pixel centres, and the gold rule sits 4 px inside
  // it.
  draw::RoundedRect(cr, r.x + 2.5, r.y + 3, r.w, r.h, 6);
  cairo_set_source_rgba(cr, 0.3, 0.18, 0.06, 0.25);
  cairo_fill(cr);
  draw::RoundedRect(cr, r.x + 0.5, r.y + 0.5, r.w, r.h, 6);
  art::SetSource(cr, art::kParchmentLight);
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kInk, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  draw::RoundedRect(cr, r.x + 4.5, r.y + 4.5, r.w - 8, r.h - 8, 4);
  art::SetSource(cr, art::kGoldDark, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Centred on cx in 14 px italic faded ink without gold, for the fixed labels of the ledger and the
// record box.
void Caption(cairo_t* cr, const char* text, double cx, double baseline) {
  draw::TextStyle style;
  style.face = art::Face::TextItalic;
  style.size = 14;
  style.gold = false;
  style.ink = art::kInkFaded;
  draw::CentredText(cr, text, cx, baseline, style);
}

}  // namespace

// Tails come first and the band after, so each tail's inner 10 px is hidden behind the band. With
// kBanner the tails span y 74..136 and reach x 222 on the left and 578 on the right, each notched
// 7 px inwards at y 105.
void Banner(cairo_t* cr) {
  const BannerShape& b = kBanner;
  const Rgb tail = art::Mix(art::kParchmentDark, art::kVelvet, 0.25);
  const double top = b.y0 + b.tail_drop + 6, bottom = b.y1 + b.tail_drop, inner = 10;
  for (int side = -1; side <= 1; side += 2) {
    const double end = side < 0 ? b.x0 : b.x1;
    const double tip = end + side * b.tail_reach;
    // The tail, its inner part hidden behind the band, with a notched end.
    cairo_move_to(cr, end - side * inner, top);
    cairo_line_to(cr, tip, top);
    cairo_line_to(cr, tip - side * 7, (top + bottom) / 2);
    cairo_line_to(cr, tip, bottom);
    cairo_line_to(cr, end - side * inner, bottom);
    cairo_close_path(cr);
    art::SetSource(cr, tail);
    cairo_fill_preserve(cr);
    art::SetSource(cr, art::kInk, 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // The fold where the band turns back into the tail, in shadow.
    cairo_move_to(cr, end, b.y1);
    // The fold triangle hangs just below the band's bottom corner. There the band's lower edge is
    // exactly y1, so the band drawn afterwards does not cover the fold.
    cairo_line_to(cr, end - side * inner, b.y1 + 2);
    cairo_line_to(cr, end - side * inner, bottom);
    cairo_close_path(cr);
    art::SetSource(cr, art::Scale(tail, 0.7));
    cairo_fill_preserve(cr);
    art::SetSource(cr, art::kInk, 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  // The top and bottom edges are Bézier curves with control points 6 px lower at 30 % from each
  // end, so the band sags 4.5 px in the middle. The fill gradient runs to y1 + 6 to cover that
  // sag.
  const double third = (b.x1 - b.x0) * 0.3;
  cairo_move_to(cr, b.x0, b.y0);
  cairo_curve_to(cr, b.x0 + third, b.y0 + 6, b.x1 - third, b.y0 + 6, b.x1, b.y0);
  cairo_line_to(cr, b.x1, b.y1);
  cairo_curve_to(cr, b.x1 - third, b.y1 + 6, b.x0 + third, b.y1 + 6, b.x0, b.y1);
  cairo_close_path(cr);
  cairo_pattern_t* p =
      draw::Vertical(b.y0, b.y1 + 6, art::kParchmentLight, art::Mix(art::kParchment, art::kParchmentDark, 0.4));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, art::kInk, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void Seal(cairo_t* cr, double cx, double cy) {
  // A 15 px gold disc over a shadow offset down and right, with a red wax centre of radius 4.4. In
  // Markers it is centred in a 20 x 20 cell, leaving 2.5 px of map around it.
  cairo_arc(cr, cx + 0.8, cy + 1, 7.6, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 7.5, 0, 2 * M_PI);
  cairo_pattern_t* g = draw::GoldGradient(cx - 7.5, cy - 7.5, cx + 7.5, cy + 7.5);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 4.4, 0, 2 * M_PI);
  cairo_pattern_t* wax = cairo_pattern_create_radial(cx - 1.5, cy - 1.5, 0.5, cx, cy, 4.4);
  art::AddStop(wax, 0, art::FromBytes(230, 90, 80));
  art::AddStop(wax, 1, art::FromBytes(130, 14, 24));
  cairo_set_source(cr, wax);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wax);
  art::SetSource(cr, art::kOutline, 0.8);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

canvas::Surface Build() {
  canvas::Surface picture = canvas::NewSurface(800, 600);
  cairo_surface_t* s = picture.get();
  // The parchment is mixed towards the burnt colour by 0.55 times EdgeBurn, measured over the area
  // inside the frame. Everything cairo draws afterwards lands on top in call order, and the frame
  // comes last so it covers whatever reaches the edges.
  canvas::PaintPixels(s, {0, 0, 800, 600}, [](int x, int y) {
    Rgb c = textures::Parchment(x, y, kMapSeed);
    const double burn = textures::EdgeBurn(x - kFrame, y - kFrame, 800 - 2 * kFrame, 600 - 2 * kFrame, 70, kMapSeed + 1);
    return art::Mix(c, art::kParchmentBurnt, 0.55 * burn);
  });
  canvas::Context context = canvas::NewContext(s);
  cairo_t* cr = context.get();
  // The road is computed once. Scenery uses it to keep its distance, and DrawRoad later paints it
  // over the scenery.
  const std::vector<P> road = Road();
  Lake(cr);
  Scenery(cr, road);
  // Each deposit is centred 18, 16 inside its 36 x 36 decoration cell, the same point where
  // Decorations draws its glitter.
  Deposit(cr, kDecorations[0].x + 18, kDecorations[0].y + 16, 6);
  Deposit(cr, kDecorations[1].x + 18, kDecorations[1].y + 16, 2);
  Deposit(cr, kDecorations[2].x + 18, kDecorations[2].y + 16, 4);
  DrawRoad(cr, road);
  Banner(cr);
  Box(cr, kPlayerPanel);
  Caption(cr, "Player", 662, 68);
  Caption(cr, "Level", 648, 140);
  Caption(cr, "Level score", 662, 174);
  Caption(cr, "Total score", 662, 228);
  Box(cr, kRecordBox);
  Caption(cr, "Best score of this level", 174, 450);
  Caption(cr, "held by", 174, 497);
  ornaments::OakFrame(s, {0, 0, 800, 600}, kFrame, kMapSeed + 2);
  ornaments::FrameBosses(cr, {0, 0, 800, 600}, kFrame, 0, art::kCrystal[6]);
  // Finishes pending drawing before the surface is returned and its pixels are read.
  cairo_surface_flush(s);
  return picture;
}

canvas::Surface Markers(cairo_surface_t* map) {
  // Expects the map from Build. Only the 30 markers that are not milestones are copied (indices 0,
  // 7, 14, 21, 28 and 35 are skipped), filling cells 1..30 of the 6 x 5 grid in road order.
  canvas::Surface sheet = keyed::NewSheet(kMarkerGrid, keyed::Key::White);
  canvas::Context cr = canvas::NewContext(sheet.get());
  int cell = 1;
  for (int i = 0; i < 36; ++i) {
    if (IsMilestone(i)) continue;
    const canvas::Rect r = kMarkerGrid.Cell(cell++);
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), r.x, r.y, r.w, r.h);
    cairo_clip(cr.get());
    // Offsets the map so its pixel at the marker's top-left lands on the cell's top-left. The clip
    // keeps only the 20 x 20 cell, which matches the size of every non-milestone marker.
    cairo_set_source_surface(cr.get(), map, r.x - kMarkers[i].x, r.y - kMarkers[i].y);
    cairo_paint(cr.get());
    Seal(cr.get(), r.x + 10, r.y + 10);
    cairo_restore(cr.get());
  }
  // Runs once over the whole sheet, after every cell is filled.
  keyed::KeepClearOfKey(sheet.get(), {0, 0, kMarkerGrid.Width(), kMarkerGrid.Height()}, keyed::Key::White);
  return sheet;
}

canvas::Surface Decorations(cairo_surface_t* map) {
  // Cells are d * 7 + phase: decoration 0 fills cells 1..7, decoration 1 fills 8..14 and
  // decoration 2 fills 15..21. Each cell shows the same map patch with glitter phase 1..7.
  canvas::Surface sheet = keyed::NewSheet(kDecorationGrid, keyed::Key::White);
  canvas::Context cr = canvas::NewContext(sheet.get());
  for (int d = 0; d < 3; ++d)
    for (int phase = 1; phase <= 7; ++phase) {
      const canvas::Rect r = kDecorationGrid.Cell(d * 7 + phase);
      cairo_save(cr.get());
      cairo_rectangle(cr.get(), r.x, r.y, r.w, r.h);
      cairo_clip(cr.get());
      cairo_set_source_surface(cr.get(), map, r.x - kDecorations[d].x, r.y - kDecorations[d].y);
      cairo_paint(cr.get());
      // Glitter at 18, 16 in the cell, over the deposit Build centred there.
      items::Glitter(cr.get(), r.x + 18, r.y + 16, 30, phase);
      cairo_restore(cr.get());
    }
  keyed::KeepClearOfKey(sheet.get(), {0, 0, kDecorationGrid.Width(), kDecorationGrid.Height()}, keyed::Key::White);
  return sheet;
}

}  // namespace progress
