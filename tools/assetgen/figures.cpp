/*
 * Draws one armoured figure whose rank picks its colours and extras, painted back to front: cape,
 * pole or sword, legs, body, belt, arm, shoulders, helm, then shield. Each part follows the same
 * order: build the path, fill it with Steel, Cloth or Gold (each keeps the path), then stroke it
 * with Outline. The figure is built in local units and scaled so that 28 units equal height.
 */
#include "figures.h"

#include <cmath>

#include "art.h"
#include "draw.h"

namespace figures {

using art::Rgb;

namespace {

constexpr Rgb kSteel = art::FromBytes(168, 174, 184);
constexpr Rgb kSteelDark = art::FromBytes(84, 88, 98);
constexpr Rgb kSteelLight = art::FromBytes(232, 236, 242);
constexpr Rgb kBaronBlue = art::FromBytes(28, 84, 168);
constexpr Rgb kLordRed = art::FromBytes(150, 18, 34);
constexpr Rgb kPlume = art::FromBytes(214, 40, 40);

// Strokes and uses up the current path. w is in local units, so callers pass multiples of ow.
void Outline(cairo_t* cr, double w = 1.0) {
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// Polished steel across x0..x1, lit from the left.
void Steel(cairo_t* cr, double x0, double x1) {
  // The gradient varies only along x, so x0..x1 should span the part being filled.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  art::AddStop(p, 0, kSteelLight);
  art::AddStop(p, 0.45, kSteel);
  art::AddStop(p, 1, kSteelDark);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Cloth(cairo_t* cr, Rgb c, double x0, double x1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  art::AddStop(p, 0, art::Mix(c, art::FromBytes(255, 255, 255), 0.3));
  art::AddStop(p, 1, art::Scale(c, 0.6));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Gold(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_pattern_t* g = draw::GoldGradient(x0, y0, x1, y1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// A heater shield, top-left corner at (x, y), w wide.
void ShieldShape(cairo_t* cr, double x, double y, double w) {
  // h is 1.25·w. The straight sides end at 0.42·h, and two curves meet at the point (x + w/2, y +
  // h). Example: w 8.5 gives h 10.625.
  const double h = w * 1.25, mid = y + h * 0.42;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, mid);
  cairo_curve_to(cr, x + w, y + h * 0.75, x + w * 0.7, y + h * 0.92, x + w / 2, y + h);
  cairo_curve_to(cr, x + w * 0.3, y + h * 0.92, x, y + h * 0.75, x, mid);
  cairo_close_path(cr);
}

}  // namespace

// Drawn in units of a 30-unit figure, feet at y 0, helm top at y -28.
void Knight(cairo_t* cr, int rank, double cx, double foot, double height) {
  // Example: height 56 gives k 2 and ow 0.5, so ow-based widths stay one screen pixel.
  cairo_save(cr);
  cairo_translate(cr, cx, foot);
  const double k = height / 28.0;
  cairo_scale(cr, k, k);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double ow = 1.0 / k;  // one screen pixel

  // The Lord's cape, behind everything.
  if (rank == kLord) {
    cairo_move_to(cr, -6.5, -20);
    cairo_line_to(cr, 6.5, -20);
    cairo_line_to(cr, 9, -2);
    cairo_line_to(cr, -9, -2);
    cairo_close_path(cr);
    Cloth(cr, kLordRed, -9, 9);
    Outline(cr, ow);
  }
  // The Lord's banner pole and flag, held in the right hand (viewer's right).
  if (rank == kLord) {
    cairo_rectangle(cr, 8.2, -37, 1.4, 37);
    art::SetSource(cr, art::kOakDark);
    cairo_fill_preserve(cr);
    Outline(cr, ow * 0.6);
    cairo_move_to(cr, 9.6, -36);
    cairo_line_to(cr, 19, -36);
    cairo_line_to(cr, 16, -31.5);
    cairo_line_to(cr, 19, -27);
    cairo_line_to(cr, 9.6, -27);
    cairo_close_path(cr);
    Cloth(cr, kLordRed, 9.6, 19);
    Outline(cr, ow);
    cairo_rectangle(cr, 12.2, -34.5, 1.8, 6);
    cairo_rectangle(cr, 10.6, -32.4, 5, 1.8);
    Gold(cr, 10, -35, 16, -28);
    // Gold kept the cross path. Clearing it stops cairo_arc in Boss from drawing a line from that
    // path.
    cairo_new_path(cr);
    draw::Boss(cr, 8.9, -37.6, 1.3, art::kGoldShadow, art::kGoldLight);
  } else {
    // A sword held point up.
    cairo_move_to(cr, 8.4, -11);
    cairo_line_to(cr, 8.4, -27);
    cairo_line_to(cr, 9.4, -29);
    cairo_line_to(cr, 10.4, -27);
    cairo_line_to(cr, 10.4, -11);
    cairo_close_path(cr);
    Steel(cr, 8.4, 10.4);
    Outline(cr, ow * 0.8);
    cairo_rectangle(cr, 6.6, -11.8, 5.6, 1.6);
    Gold(cr, 6.6, -12, 12, -10);
    Outline(cr, ow * 0.6);
  }
  // Legs in steel.
  for (int side = -1; side <= 1; side += 2) {
    // side −1 is the viewer's left leg (x −4.4..−0.8) and side 1 the right one (0.8..4.4). A
    // darker plate sits below each at y −1.8..0.
    cairo_rectangle(cr, side < 0 ? -4.4 : 0.8, -10, 3.6, 9);
    Steel(cr, side < 0 ? -4.4 : 0.8, side < 0 ? -0.8 : 4.4);
    Outline(cr, ow);
    cairo_rectangle(cr, side < 0 ? -5 : 0.6, -1.8, 4.4, 1.8);
    art::SetSource(cr, kSteelDark);
    cairo_fill_preserve(cr);
    Outline(cr, ow * 0.8);
  }
  // Body: mail for the Knight, a surcoat for the Baron and the Lord.
  cairo_move_to(cr, -6.5, -20.5);
  cairo_line_to(cr, 6.5, -20.5);
  cairo_line_to(cr, 5.5, -8);
  cairo_line_to(cr, -5.5, -8);
  cairo_close_path(cr);
  if (rank == kKnight) Steel(cr, -6.5, 6.5);
  else Cloth(cr, rank == kBaron ? kBaronBlue : kLordRed, -6.5, 6.5);
  Outline(cr, ow);
  if (rank == kLord) {  // gold trim down the front and at the hem
    cairo_rectangle(cr, -0.8, -20, 1.6, 12);
    cairo_rectangle(cr, -5.5, -9.6, 11, 1.6);
    Gold(cr, -6, -20, 6, -8);
    // Both trim rectangles share one gold fill. No outline follows, so the path is cleared by
    // hand.
    cairo_new_path(cr);
  }
  // Belt.
  cairo_rectangle(cr, -5.8, -12.5, 11.6, 1.6);
  art::SetSource(cr, rank == kLord ? art::kGold : art::kOakDark);
  cairo_fill_preserve(cr);
  Outline(cr, ow * 0.6);
  // Arms: the right one (viewer's right) down to the hilt.
  cairo_move_to(cr, 5.5, -20);
  cairo_line_to(cr, 8.5, -19);
  cairo_line_to(cr, 10.6, -11);
  cairo_line_to(cr, 8, -10.5);
  cairo_line_to(cr, 6, -15);
  cairo_close_path(cr);
  Steel(cr, 5.5, 10.6);
  Outline(cr, ow);
  // Shoulders (pauldrons), gold-edged for the Lord.
  for (int side = -1; side <= 1; side += 2) {
    // The scale turns a unit half circle into a 2.8 × 2 half ellipse above (side·6.2, −19.8). The
    // restore undoes the scale but keeps the path, so fill and stroke use unscaled, even line
    // widths.
    cairo_save(cr);
    cairo_translate(cr, side * 6.2, -19.8);
    cairo_scale(cr, 2.8, 2.0);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    if (rank == kLord) Gold(cr, side * 6.2 - 3, -22, side * 6.2 + 3, -18);
    else Steel(cr, side * 6.2 - 3, side * 6.2 + 3);
    Outline(cr, ow * 0.8);
  }
  // Helm.
  draw::RoundedRect(cr, -4.3, -28, 8.6, 8.5, 2.4);
  Steel(cr, -4.3, 4.3);
  Outline(cr, ow);
  cairo_rectangle(cr, -3.2, -25.2, 6.4, 1.1);  // eye slit
  art::SetSource(cr, art::kOutline);
  cairo_fill(cr);
  // A dark line runs down the face plate below the slit.
  cairo_move_to(cr, 0, -23.6);
  cairo_line_to(cr, 0, -20.6);
  art::SetSource(cr, kSteelDark);
  cairo_set_line_width(cr, ow * 0.8);
  cairo_stroke(cr);
  if (rank == kBaron) {  // a tall red plume curling back
    cairo_move_to(cr, 0.5, -27.5);
    cairo_curve_to(cr, -1, -33, 2, -37, 7, -36);
    cairo_curve_to(cr, 4, -34.5, 3, -31, 3, -27.5);
    cairo_close_path(cr);
    Cloth(cr, kPlume, -1, 7);
    Outline(cr, ow * 0.9);
  }
  if (rank == kLord) {  // a crown on the helm
    cairo_move_to(cr, -4.6, -27);
    cairo_line_to(cr, -4.6, -31.6);
    cairo_line_to(cr, -2.3, -29.2);
    cairo_line_to(cr, 0, -32.6);
    cairo_line_to(cr, 2.3, -29.2);
    cairo_line_to(cr, 4.6, -31.6);
    cairo_line_to(cr, 4.6, -27);
    cairo_close_path(cr);
    Gold(cr, -4.6, -32.6, 4.6, -27);
    Outline(cr, ow * 0.9);
  }
  // Shield on the left arm (viewer's left).
  const double sx = -11.5, sy = -19.5, sw = 8.5;
  // The shield comes last so it overlaps the body's left edge. Its gradients span its own box:
  // sx..sx+sw across and sy..sy+1.25·sw down.
  ShieldShape(cr, sx, sy, sw);
  if (rank == kKnight) {
    cairo_pattern_t* p = cairo_pattern_create_linear(sx, sy, sx + sw, sy + sw * 1.25);
    art::AddStop(p, 0, art::FromBytes(240, 238, 230));
    art::AddStop(p, 1, art::FromBytes(160, 158, 150));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  } else if (rank == kBaron) {
    Cloth(cr, kBaronBlue, sx, sx + sw);
  } else {
    Gold(cr, sx, sy, sx + sw, sy + sw * 1.25);
  }
  Outline(cr, ow);
  if (rank == kBaron) {  // a white chevron
    cairo_move_to(cr, sx + 0.8, sy + 7.5);
    cairo_line_to(cr, sx + sw / 2, sy + 3.2);
    cairo_line_to(cr, sx + sw - 0.8, sy + 7.5);
    art::SetSource(cr, art::FromBytes(245, 242, 232));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  } else if (rank == kLord) {  // a red cross on gold
    cairo_rectangle(cr, sx + sw / 2 - 0.8, sy + 1.2, 1.6, 8);
    cairo_rectangle(cr, sx + 1.2, sy + 3.6, sw - 2.4, 1.6);
    art::SetSource(cr, kLordRed);
    cairo_fill(cr);
  } else {  // an iron boss
    draw::Boss(cr, sx + sw / 2, sy + 4.5, 1.3, kSteelDark, kSteelLight);
  }
  cairo_restore(cr);
}

}  // namespace figures
