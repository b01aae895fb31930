/*
 * Builds three magenta-keyed sprite sheets. Each picture is drawn into a surface of its own,
 * hardened against the key over a backdrop, and then pasted or painted into its cell of a sheet
 * from keyed::NewSheet. The crystal cells use the flat well-floor colour as their backdrop.
 * CrystalBalls and KnightIcons sample the finished game picture instead, so their edges blend with
 * what lies under them on screen.
 */
#include "well_sheets.h"

#include <cmath>

#include "crystals.h"
#include "draw.h"
#include "figures.h"
#include "game_layout.h"

namespace wells {

using art::Rgb;

namespace {



// The crystal ball: a glass orb of swirling mist on a gold stand, a
// question mark glowing in it.
void Ball(cairo_t* cr) {
  // Coordinates are those of one 80 x 80 cell: the orb is centred at (40, 36) with radius 31, and
  // the stand runs from y 62 to 76.
  const double cx = 40, cy = 36, r = 31;
  // Stand.
  cairo_move_to(cr, cx - 14, 62);
  cairo_line_to(cr, cx + 14, 62);
  cairo_line_to(cr, cx + 21, 76);
  cairo_line_to(cr, cx - 21, 76);
  cairo_close_path(cr);
  cairo_pattern_t* gold = draw::GoldGradient(cx - 21, 60, cx + 21, 78);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The three gems, at x 31, 40 and 49, build up one path that a single fill then paints.
  for (int i = 0; i < 3; ++i) crystals::GemPath(cr, cx - 9 + i * 9, 70, 2.6, 2.2);
  art::SetSource(cr, crystals::Body(5));
  cairo_fill(cr);
  // The orb.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* mist = cairo_pattern_create_radial(cx - 8, cy - 10, 2, cx, cy, r);
  art::AddStop(mist, 0, art::FromBytes(200, 190, 250));
  art::AddStop(mist, 0.45, art::FromBytes(96, 70, 180));
  art::AddStop(mist, 1, art::FromBytes(30, 18, 70));
  cairo_set_source(cr, mist);
  cairo_fill(cr);
  cairo_pattern_destroy(mist);
  cairo_save(cr);
  // Clipping one pixel inside the orb keeps the swirls within the glass.
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) {  // swirls
    cairo_new_path(cr);
    // The four arcs grow by 5 in radius and step up and left. Each spans 1.8 radians and starts
    // 0.9 radians further round than the one before.
    cairo_arc(cr, cx + 6 - i * 4, cy + 4 - i * 3, 10 + i * 5, 0.4 + i * 0.9, 2.2 + i * 0.9);
    cairo_set_source_rgba(cr, 0.9, 0.88, 1.0, 0.22);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  // Restoring drops the clip before the question mark and the reflections are drawn.
  cairo_restore(cr);
  draw::TextStyle mark;
  mark.face = art::Face::TextBold;
  mark.size = 34;
  mark.outline = 1.0;
  mark.outline_colour = art::FromBytes(40, 20, 80);
  draw::CentredText(cr, "?", cx, cy + 12, mark);
  // Reflections: a broad crescent at the top left and a small glint.
  cairo_new_path(cr);
  // The crescent lies between an arc of radius 27 about the centre and a returning arc of radius
  // 26 about a centre moved by (4, 5). The return is drawn negatively so the two arcs close into
  // one band.
  cairo_arc(cr, cx, cy, r - 4, M_PI * 1.05, M_PI * 1.55);
  cairo_arc_negative(cr, cx + 4, cy + 5, r - 5, M_PI * 1.5, M_PI * 1.1);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  cairo_arc(cr, cx + 14, cy + 16, 3, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
  // The outline is stroked last, over the reflections.
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace

// The cell index is 7 * style + colour. With styles 0..8 and colours 1..7 this covers cells 1..63;
// for example, style 2 with colour 3 is cell 17.
canvas::Surface SmallCells() {
  canvas::Surface sheet = keyed::NewSheet(kSmallCells, keyed::Key::Magenta);
  for (int style = 0; style <= 8; ++style)
    for (int colour = 1; colour <= 7; ++colour) {
      canvas::Surface cell = canvas::NewSurface(kSmallCells.cell_w, kSmallCells.cell_h);
      {
        canvas::Context cr = canvas::NewContext(cell.get());
        crystals::Light light;
        if (style >= 1 && style <= 7) {
          // The dim rises with the style, from 0.125 at style 1 to 0.875 at style 7, towards the
          // well floor.
          light.dim = style / 8.0;
          light.dim_to = game::kWellFloor;
        }
        if (style == 8) light.flash = 0.3;
        const double cx = kSmallCells.cell_w / 2.0, cy = kSmallCells.cell_h / 2.0;
        crystals::Gem(cr.get(), colour, cx, cy, 10.6, 8.6, light);
        if (style == 8) {  // lit: a gold edge round the gem
          // The path is inset by 0.5 from the gem's 10.6 x 8.6, so the 1.2-wide gold stroke
          // straddles the gem's edge.
          crystals::GemPath(cr.get(), cx, cy, 10.1, 8.1);
          cairo_pattern_t* g = draw::GoldGradient(0, 0, kSmallCells.cell_w, kSmallCells.cell_h);
          cairo_set_source(cr.get(), g);
          cairo_set_line_width(cr.get(), 1.2);
          cairo_stroke(cr.get());
          cairo_pattern_destroy(g);
        }
      }
      // Hardening comes after the context's scope has closed, so the context is destroyed first.
      // The backdrop is the flat kWellFloor colour.
      keyed::Harden(cell.get(), {0, 0, kSmallCells.cell_w, kSmallCells.cell_h}, keyed::Key::Magenta, game::kWellFloor);
      canvas::Paste(sheet.get(), cell.get(), kSmallCells.Cell(7 * style + colour));
    }
  return sheet;
}

canvas::Surface CrystalBalls(cairo_surface_t* game) {
  canvas::Surface sheet = keyed::NewSheet(kBalls, keyed::Key::Magenta);
  // The floor of the wells (the first one's; wells 1..3 are alike, and the
  // single-crystal well never holds a ball): the ball's soft rim is blended
  // over it, and the fainter cells fade into it.
  const int floor_x = game::kWells[1].x + game::kBallX, floor_y = game::kWells[1].y + game::kBallY;
  const keyed::Backdrop floor = [&](int x, int y) { return canvas::ColourAt(game, floor_x + x, floor_y + y); };
  canvas::Surface ball = canvas::NewSurface(kBalls.cell_w, kBalls.cell_h);
  {
    canvas::Context cr = canvas::NewContext(ball.get());
    Ball(cr.get());
  }
  const canvas::Rect whole{0, 0, kBalls.cell_w, kBalls.cell_h};
  // The ball is hardened once against the floor, and every cell is derived from that one result.
  keyed::Harden(ball.get(), whole, keyed::Key::Magenta, floor);
  for (int cell = 1; cell <= 8; ++cell) {
    // The fade is 0 for cell 1 and 0.875 for cell 8.
    const double fade = (cell - 1) / 8.0;  // cell 8 the faintest
    // PaintPixels passes coordinates relative to the cell, so the same x and y index the ball
    // surface and the floor.
    canvas::PaintPixels(sheet.get(), kBalls.Cell(cell), [&](int x, int y) {
      const canvas::Pixel p = canvas::GetPixel(ball.get(), x, y);
      // Key pixels stay exact magenta so they remain the background; only the drawn pixels are
      // blended towards the floor.
      if (p.r == 255 && p.g == 0 && p.b == 255) return keyed::Colour(keyed::Key::Magenta);
      return keyed::ClearOfKey(art::Mix(art::FromBytes(p.r, p.g, p.b), floor(x, y), fade), keyed::Key::Magenta);
    });
  }
  return sheet;
}

canvas::Surface KnightIcons(cairo_surface_t* game) {
  canvas::Surface sheet = keyed::NewSheet(kKnights, keyed::Key::Magenta);
  // These are the x positions of the three icons on the knights panel in the game picture; all
  // three share y 510.
  const int xs[3] = {313, 350, 386};
  for (int rank = 0; rank < 3; ++rank) {
    canvas::Surface icon = canvas::NewSurface(kKnights.cell_w, kKnights.cell_h);
    {
      canvas::Context cr = canvas::NewContext(icon.get());
      figures::Knight(cr.get(), rank, kKnights.cell_w / 2.0 - 1.5, 35.5, 26);
    }
    keyed::Harden(icon.get(), {0, 0, kKnights.cell_w, kKnights.cell_h}, keyed::Key::Magenta,
                  [&](int x, int y) { return canvas::ColourAt(game, xs[rank] + x, 510 + y); });
    // Sheet cells are numbered from 1, so rank 0 goes to cell 1.
    canvas::Paste(sheet.get(), icon.get(), kKnights.Cell(rank + 1));
  }
  return sheet;
}

}  // namespace wells
