/*
 * Draws castle pieces as cairo paths: round towers, crenellated walls, a pennant, and Castle,
 * which assembles them around a centre x and a ground line. Each piece fills and outlines its own
 * path straight away, so later calls paint over earlier ones and Castle's call order decides what
 * stands in front. Stonework is lit from the left: tower bodies and roofs use horizontal gradients
 * brightest towards their left side, and walls use a vertical gradient that darkens downwards.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "draw.h"

namespace scenery {

using art::Rgb;

namespace {

// Slate blue of the roofs and its lit shade, used by the roof gradient from left to right.
constexpr Rgb kRoof = art::FromBytes(46, 64, 112);
constexpr Rgb kRoofLight = art::FromBytes(98, 124, 178);

}  // namespace

// A round tower lit from the left, with a conical slate roof.
void Tower(cairo_t* cr, double cx, double base, double top, double width, double roof) {
  // base and top are y values, with base below top. The roof rises `roof` px above top, overhangs
  // 2.5 px on each side, and a small gold boss caps its point.
  const double x0 = cx - width / 2, x1 = cx + width / 2;
  cairo_rectangle(cr, x0, top, width, base - top);
  cairo_pattern_t* body = cairo_pattern_create_linear(x0, 0, x1, 0);
  art::AddStop(body, 0, art::Scale(art::kLimestone, 0.92));
  art::AddStop(body, 0.3, art::Mix(art::kLimestone, art::kParchmentLight, 0.6));
  art::AddStop(body, 1, art::Scale(art::kLimestone, 0.58));
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
  // Courses of stone.
  art::SetSource(cr, art::kStone, 0.35);
  cairo_set_line_width(cr, 0.6);
  // One course line every 5 px, stopping 2 px above the base; all of them are stroked together as
  // one path.
  for (double y = top + 5; y < base - 2; y += 5) {
    cairo_move_to(cr, x0 + 1, y);
    cairo_line_to(cr, x1 - 1, y);
  }
  cairo_stroke(cr);
  // Slit window.
  const double wy = top + (base - top) * 0.3;
  draw::RoundedRect(cr, cx - 1.5, wy, 3, 7, 1.4);
  art::SetSource(cr, art::kOutline);
  cairo_fill(cr);
  // Roof with an overhang.
  cairo_move_to(cr, x0 - 2.5, top + 1);
  cairo_line_to(cr, cx, top - roof);
  cairo_line_to(cr, x1 + 2.5, top + 1);
  cairo_close_path(cr);
  cairo_pattern_t* r = cairo_pattern_create_linear(x0, 0, x1, 0);
  art::AddStop(r, 0, kRoofLight);
  art::AddStop(r, 0.35, kRoof);
  art::AddStop(r, 1, art::Scale(kRoof, 0.5));
  cairo_set_source(cr, r);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(r);
  art::SetSource(cr, art::kOutline);
  cairo_stroke(cr);
  draw::Boss(cr, cx, top - roof - 1.5, 1.8, art::kGoldShadow, art::kGoldLight);
}

// A crenellated curtain wall between two towers.
void Wall(cairo_t* cr, double x0, double x1, double base, double top) {
  // Merlons are 5 px wide, with 4 px notches 4 px deep, repeating every 9 px from x0, and std::min
  // stops a notch at x1. From 0 to 92, for example, the loop runs for x = 0, 9, ..., 81; the last
  // notch spans 86..90, and then the top closes at 92.
  const double merlon = 5, gap = 4;
  cairo_move_to(cr, x0, base);
  cairo_line_to(cr, x0, top);
  for (double x = x0; x < x1 - merlon; x += merlon + gap) {
    cairo_line_to(cr, x + merlon, top);
    cairo_line_to(cr, x + merlon, top + 4);
    cairo_line_to(cr, std::min(x1, x + merlon + gap), top + 4);
    cairo_line_to(cr, std::min(x1, x + merlon + gap), top);
  }
  cairo_line_to(cr, x1, top);
  cairo_line_to(cr, x1, base);
  cairo_close_path(cr);
  cairo_pattern_t* p = draw::Vertical(top, base, art::Mix(art::kLimestone, art::kParchmentLight, 0.4),
                                      art::Scale(art::kLimestone, 0.72));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
}

void Pennant(cairo_t* cr, double x, double y) {
  // The pole runs from (x, y) down 14 px; the flag flies from its top to a point 22 px to the
  // right.
  cairo_move_to(cr, x, y + 14);
  cairo_line_to(cr, x, y);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 0.5, y);
  cairo_curve_to(cr, x + 8, y - 2, x + 12, y + 4, x + 22, y + 2);
  cairo_curve_to(cr, x + 14, y + 5, x + 9, y + 8, x + 0.5, y + 7);
  cairo_close_path(cr);
  cairo_pattern_t* g = draw::GoldGradient(x, y - 2, x + 22, y + 8);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Castle(cairo_t* cr, double cx, double base) {
  // The outer wall and its two towers come first, then the keep's wall and tower, then the
  // pennant, gate and keep windows on top. The pennant's pole foot at base - 66 meets the left
  // tower's apex: its top at base - 48 plus a roof of 18.
  Wall(cr, cx - 46, cx + 46, base, base - 30);
  Tower(cr, cx - 50, base, base - 48, 16, 18);
  Tower(cr, cx + 50, base, base - 44, 16, 17);
  // Keep.
  Wall(cr, cx - 22, cx + 22, base - 10, base - 46);
  Tower(cr, cx, base - 28, base - 64, 18, 18);
  Pennant(cr, cx - 50, base - 80);
  // Gate.
  cairo_move_to(cr, cx - 8, base);
  cairo_line_to(cr, cx - 8, base - 12);
  // An arch of radius 8 on 12 px sides gives an opening 16 px wide and 20 px high.
  cairo_arc(cr, cx, base - 12, 8, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 8, base);
  cairo_close_path(cr);
  art::SetSource(cr, art::FromBytes(40, 28, 20));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  art::SetSource(cr, art::kIronLight, 0.6);
  cairo_set_line_width(cr, 0.6);
  // Bars at cx - 5, -1.7, 1.6 and 4.9; the next step, 8.2, passes cx + 5.
  for (double x = cx - 5; x <= cx + 5; x += 3.3) {
    cairo_move_to(cr, x, base - 18);
    cairo_line_to(cr, x, base - 1);
  }
  cairo_stroke(cr);
  // Windows of the keep.
  for (int i = -1; i <= 1; i += 2) {
    // Windows at cx ± 11 sit on the keep wall just outside the 18 px keep tower, which spans cx ±
    // 9.
    draw::RoundedRect(cr, cx + i * 11 - 2, base - 38, 4, 8, 1.8);
    art::SetSource(cr, art::kOutline);
    cairo_fill(cr);
  }
}

}  // namespace scenery
