#include "map_cells.h"

#include <cmath>
#include <vector>

#include "crystals.h"
#include "draw.h"
#include "figures.h"
#include "game_layout.h"
#include "items_art.h"
#include "noise.h"

namespace cells {

using art::Rgb;

namespace {

constexpr double kCx = 20, kCy = 17;
constexpr std::uint32_t kSeed = 0xCE11u;

// The hexagon of every map cell, inset by `inset` pixels.
void HexPath(cairo_t* cr, double inset) {
  const double k = inset;
  cairo_move_to(cr, 0.5 + k * 1.15, 17);
  cairo_line_to(cr, 10.4 + k * 0.58, 0.5 + k);
  cairo_line_to(cr, 29.6 - k * 0.58, 0.5 + k);
  cairo_line_to(cr, 39.5 - k * 1.15, 17);
  cairo_line_to(cr, 29.6 - k * 0.58, 33.5 - k);
  cairo_line_to(cr, 10.4 + k * 0.58, 33.5 - k);
  cairo_close_path(cr);
}

// The six points of a hexagon ring, for shading its bevel facet by facet.
void HexCorner(double inset, int i, double& x, double& y) {
  const double k = inset;
  const double xs[6] = {39.5 - k * 1.15, 29.6 - k * 0.58, 10.4 + k * 0.58, 0.5 + k * 1.15, 10.4 + k * 0.58, 29.6 - k * 0.58};
  const double ys[6] = {17, 33.5 - k, 33.5 - k, 17, 0.5 + k, 0.5 + k};
  x = xs[i % 6];
  y = ys[i % 6];
}

enum class Ground { Stone, Meadow, Earth };

// The slab of a hex: a bevelled rim lit from the top left around a face.
void Tile(cairo_t* cr, Ground ground, double lift = 0) {
  Rgb face, rim;
  switch (ground) {
    case Ground::Stone: face = art::FromBytes(214, 204, 182); rim = art::FromBytes(196, 184, 160); break;
    case Ground::Meadow: face = art::FromBytes(138, 170, 104); rim = art::FromBytes(112, 146, 84); break;
    case Ground::Earth: face = art::FromBytes(150, 122, 90); rim = art::FromBytes(124, 98, 70); break;
  }
  face = art::Mix(face, art::FromBytes(255, 250, 230), lift);
  rim = art::Mix(rim, art::FromBytes(255, 250, 230), lift);
  const double bevel = 3.2;
  for (int i = 0; i < 6; ++i) {
    double x0, y0, x1, y1, i0x, i0y, i1x, i1y;
    HexCorner(0, i, x0, y0);
    HexCorner(0, i + 1, x1, y1);
    HexCorner(bevel, i, i0x, i0y);
    HexCorner(bevel, i + 1, i1x, i1y);
    const double mx = (x0 + x1) / 2 - kCx, my = (y0 + y1) / 2 - kCy;
    const double facing = -(mx * art::kLightDx + my * art::kLightDy) / std::hypot(mx, my);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, i1x, i1y);
    cairo_line_to(cr, i0x, i0y);
    cairo_close_path(cr);
    art::SetSource(cr, facing > 0 ? art::Mix(rim, art::FromBytes(255, 252, 236), 0.55 * facing)
                                  : art::Scale(rim, 1.0 + 0.42 * facing));
    cairo_fill(cr);
  }
  HexPath(cr, bevel);
  cairo_pattern_t* p = cairo_pattern_create_linear(6, 3, 34, 31);
  art::AddStop(p, 0, art::Mix(face, art::FromBytes(255, 252, 236), 0.18));
  art::AddStop(p, 1, art::Scale(face, 0.9));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Grain: a few faint specks, seeded.
  noise::Rng rng(kSeed + static_cast<int>(ground));
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(8, 32), y = rng.Range(6, 28);
    cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
    art::SetSource(cr, art::Scale(face, rng.Range(0.78, 0.9)), 0.7);
    cairo_fill(cr);
  }
  HexPath(cr, 0.5);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, art::kOutlineMap);
  cairo_stroke(cr);
}

// The small coloured area of a coloured hex: an inlaid hexagon of the
// colour with its symbol, in a gold rim.
void Inlay(cairo_t* cr, int colour) {
  const Rgb c = crystals::Body(colour);
  crystals::GemPath(cr, kCx, kCy, 9.5, 7.8);
  art::SetSource(cr, art::kGoldDark);
  cairo_fill(cr);
  crystals::GemPath(cr, kCx, kCy, 8.2, 6.6);
  cairo_pattern_t* p = cairo_pattern_create_linear(kCx - 8, kCy - 7, kCx + 8, kCy + 7);
  art::AddStop(p, 0, art::Mix(c, art::FromBytes(255, 252, 236), 0.35));
  art::AddStop(p, 1, art::Scale(c, 0.85));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  crystals::Symbol(cr, colour, kCx, kCy, 3.6, 0.8);
  crystals::GemPath(cr, kCx, kCy, 9.5, 7.8);
  art::SetSource(cr, art::kOutline, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The mark of a hex where the carried piece would land: a glowing gold
// ring inside the rim.
void TargetMark(cairo_t* cr) {
  HexPath(cr, 3.6);
  art::SetSource(cr, art::kGoldGlint, 0.35);
  cairo_fill(cr);
  HexPath(cr, 2.6);
  art::SetSource(cr, art::kOutline, 0.7);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  HexPath(cr, 2.6);
  cairo_pattern_t* g = draw::GoldGradient(2, 2, 38, 32);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

void Crystal(cairo_t* cr, int colour, const crystals::Light& light = {}) {
  crystals::Gem(cr, colour, kCx, kCy, 15.2, 13.2, light);
}

// The lock of a locked stone: an iron band round the crystal, riveted at
// its corners, and a padlock set with a chip of the stone's colour.
void LockMark(cairo_t* cr, int colour) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  crystals::GemPath(cr, kCx, kCy, 16.4, 14.3);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
  crystals::GemPath(cr, kCx, kCy, 16.4, 14.3);
  cairo_pattern_t* iron = cairo_pattern_create_linear(4, 3, 36, 31);
  art::AddStop(iron, 0, art::kIronLight);
  art::AddStop(iron, 0.5, art::kIron);
  art::AddStop(iron, 1, art::kIronDark);
  cairo_set_source(cr, iron);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_pattern_destroy(iron);
  static const double kx[6] = {1, 0.5, -0.5, -1, -0.5, 0.5};
  static const double ky[6] = {0, 1, 1, 0, -1, -1};
  for (int i = 0; i < 6; ++i) {
    if (i == 1 || i == 2) continue;  // the padlock hangs at the bottom
    draw::Boss(cr, kCx + kx[i] * 16.4, kCy + ky[i] * 14.3, 1.6, art::kIronDark, art::kIronLight);
  }
  // Padlock: shackle and body.
  cairo_arc(cr, kCx, 27.6, 2.6, M_PI, 2 * M_PI);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_arc(cr, kCx, 27.6, 2.6, M_PI, 2 * M_PI);
  art::SetSource(cr, art::kIronLight);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  draw::RoundedRect(cr, kCx - 4.5, 27.4, 9, 5.6, 1.2);
  cairo_pattern_t* body = cairo_pattern_create_linear(kCx - 4.5, 0, kCx + 4.5, 0);
  art::AddStop(body, 0, art::kGoldLight);
  art::AddStop(body, 1, art::kGoldShadow);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_arc(cr, kCx, 30.1, 1.5, 0, 2 * M_PI);
  art::SetSource(cr, crystals::Body(colour));
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

// --- Castles --------------------------------------------------------------

// Fills the current path with a light-to-dark shading from x0 to x1 and
// outlines it: the stone of walls, towers and roofs.
void Shade_And_Outline(cairo_t* cr, double x0, double x1, Rgb light, Rgb dark) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  art::AddStop(p, 0, light);
  art::AddStop(p, 1, dark);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void Block(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb light, Rgb dark) {
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  Shade_And_Outline(cr, x0, x1, light, dark);
}

void Merlons(cairo_t* cr, double x0, double x1, double y, Rgb light, Rgb dark) {
  for (double x = x0; x + 2 <= x1 + 0.01; x += 3.4) Block(cr, x, y - 2.2, x + 2, y + 0.4, light, dark);
}

void Roof(cairo_t* cr, double x0, double x1, double base, double height, Rgb light, Rgb dark) {
  cairo_move_to(cr, x0 - 1, base);
  cairo_line_to(cr, (x0 + x1) / 2, base - height);
  cairo_line_to(cr, x1 + 1, base);
  cairo_close_path(cr);
  Shade_And_Outline(cr, x0, x1, light, dark);
}

// The flag on the keep: none for an empty brown castle, a gold pennant for
// the white castle, and for a castle holding knights the rank's own banner
// (a grey pennant, a blue swallowtail, a red banner with a gold crown).
void Flag(cairo_t* cr, int kind) {
  if (kind == 197) return;
  const double px = 20.5, top = 0.8;
  cairo_move_to(cr, px, 7.5);
  cairo_line_to(cr, px, top);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  switch (kind) {
    case 198:
    case 199:
      cairo_move_to(cr, px + 0.5, top);
      cairo_line_to(cr, px + 10, top + 2.4);
      cairo_line_to(cr, px + 0.5, top + 4.8);
      cairo_close_path(cr);
      if (kind == 198) {
        cairo_pattern_t* g = draw::GoldGradient(px, top, px + 10, top + 5);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
      } else {
        art::SetSource(cr, art::FromBytes(226, 228, 232));
        cairo_fill_preserve(cr);
      }
      break;
    case 200:
      cairo_move_to(cr, px + 0.5, top);
      cairo_line_to(cr, px + 10, top);
      cairo_line_to(cr, px + 7.5, top + 2.6);
      cairo_line_to(cr, px + 10, top + 5.2);
      cairo_line_to(cr, px + 0.5, top + 5.2);
      cairo_close_path(cr);
      art::SetSource(cr, art::FromBytes(40, 96, 186));
      cairo_fill_preserve(cr);
      break;
    default:
      cairo_rectangle(cr, px + 0.5, top, 9, 6.4);
      art::SetSource(cr, art::FromBytes(170, 22, 40));
      cairo_fill_preserve(cr);
      break;
  }
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  if (kind == 201) {  // the crown on the Lord's banner
    cairo_move_to(cr, px + 2.2, top + 4.8);
    cairo_line_to(cr, px + 2.2, top + 1.6);
    cairo_line_to(cr, px + 3.7, top + 3);
    cairo_line_to(cr, px + 5, top + 1.2);
    cairo_line_to(cr, px + 6.3, top + 3);
    cairo_line_to(cr, px + 7.8, top + 1.6);
    cairo_line_to(cr, px + 7.8, top + 4.8);
    cairo_close_path(cr);
    art::SetSource(cr, art::kGoldLight);
    cairo_fill(cr);
  }
}

// A small castle on its hex: two towers, a curtain wall with a gate (the
// knight count is written over the gate) and a keep with the flag.
void Castle(cairo_t* cr, int kind) {
  const bool white = kind == 198;
  const Rgb light = white ? art::FromBytes(250, 246, 236) : art::FromBytes(170, 120, 78);
  const Rgb dark = white ? art::FromBytes(176, 168, 150) : art::FromBytes(92, 58, 32);
  const Rgb roof_light = white ? art::FromBytes(110, 136, 196) : art::FromBytes(118, 70, 40);
  const Rgb roof_dark = white ? art::FromBytes(40, 58, 110) : art::FromBytes(52, 28, 14);
  // Keep behind the wall.
  Block(cr, 15.5, 8, 24.5, 20, light, dark);
  if (white) Roof(cr, 15.5, 24.5, 8, 4.5, roof_light, roof_dark);
  else Merlons(cr, 15.6, 24.5, 8, light, dark);
  Flag(cr, kind);
  // Towers.
  for (double x : {7.5, 26.5}) {
    Block(cr, x, 12, x + 6, 29, light, dark);
    if (white) Roof(cr, x, x + 6, 12, 6, roof_light, roof_dark);
    else Merlons(cr, x, x + 6, 12, light, dark);
    cairo_rectangle(cr, x + 2.5, 16, 1.2, 3);
    art::SetSource(cr, art::kOutline);
    cairo_fill(cr);
  }
  // Curtain wall and gate.
  Block(cr, 13.5, 18, 26.5, 29, light, dark);
  Merlons(cr, 13.6, 26.5, 18, light, dark);
  cairo_move_to(cr, 16.5, 29);
  cairo_line_to(cr, 16.5, 24.5);
  cairo_arc(cr, 20, 24.5, 3.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, 23.5, 29);
  cairo_close_path(cr);
  art::SetSource(cr, white ? art::FromBytes(70, 54, 40) : art::FromBytes(34, 22, 14));
  cairo_fill(cr);
  if (!white) {  // wooden beams of a brown castle
    for (double y : {21.5, 25.5}) {
      cairo_move_to(cr, 14, y);
      cairo_line_to(cr, 16, y);
      cairo_move_to(cr, 24, y);
      cairo_line_to(cr, 26, y);
    }
    art::SetSource(cr, art::kOakDark, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// --- Assembling -------------------------------------------------------------

struct Item {
  int item_class, colour;
};

// The item kinds 1..22: class and the colour of the crystal carrying it.
constexpr Item kItems[23] = {{0, 0},  {2, 2},  {4, 2},  {1, 3},  {5, 3},  {8, 3},  {5, 4},  {8, 4},
                             {2, 5},  {3, 5},  {4, 5},  {1, 6},  {6, 6},  {7, 6},  {3, 7},  {6, 7},
                             {7, 7},  {9, 2},  {9, 3},  {10, 4}, {10, 6}, {11, 5}, {11, 6}};

void DrawCell(cairo_t* cr, int cell) {
  if (cell >= 1 && cell <= 7) {
    Tile(cr, Ground::Stone);
    Crystal(cr, cell);
  } else if (cell >= 8 && cell <= 14) {
    Tile(cr, Ground::Stone);
    if (cell > 8) Inlay(cr, cell - 7);
  } else if (cell >= 15 && cell <= 21) {
    Tile(cr, Ground::Stone, 0.15);
    if (cell > 15) Inlay(cr, cell - 14);
    TargetMark(cr);
  } else if (cell >= 22 && cell <= 175) {
    const int kind = (cell - 15) / 7, phase = (cell - 15) % 7 + 1;
    Tile(cr, Ground::Stone);
    const Item item = kItems[kind];
    Crystal(cr, item.colour, {0.04 * (phase - 1), 0, {}});
    // The item on a dark setting in the crystal's table, lifted off it by a
    // soft shadow; the crystal's symbol stays readable on a seal at the
    // lower right.
    crystals::GemPath(cr, kCx, kCy, 12, 10.2);
    art::SetSource(cr, art::Scale(crystals::Body(item.colour), 0.42));
    cairo_fill_preserve(cr);
    art::SetSource(cr, art::kOutline, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_push_group(cr);
    items::Item(cr, item.item_class, art::Mix(crystals::Body(item.colour), art::kOutline, 0.1), kCx - 0.5, kCy, 23);
    cairo_pattern_t* picture = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0.1, 0.06, 0.03, 0.45);
    cairo_save(cr);
    cairo_translate(cr, 1, 1);
    cairo_mask(cr, picture);
    cairo_restore(cr);
    cairo_set_source(cr, picture);
    cairo_paint(cr);
    cairo_pattern_destroy(picture);
    cairo_arc(cr, 29.5, 25.2, 3.6, 0, 2 * M_PI);
    art::SetSource(cr, crystals::Body(item.colour));
    cairo_fill_preserve(cr);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    crystals::Symbol(cr, item.colour, 29.5, 25.2, 2.3);
    items::Glitter(cr, kCx, kCy, 26, phase);
  } else if (cell >= 176 && cell <= 189) {
    const bool second = cell >= 183;
    const int colour = second ? cell - 182 : cell - 175;
    Tile(cr, Ground::Stone, second ? 0.5 : 0.25);
    Crystal(cr, colour, {second ? 0.85 : 0.45, 0, {}});
    if (second) items::Sparkle(cr, kCx - 4, kCy - 4, 8, 0.9);
  } else if (cell >= 190 && cell <= 196) {
    LockMark(cr, cell - 189);
  } else if (cell >= 197 && cell <= 201) {
    Tile(cr, cell == 198 ? Ground::Meadow : Ground::Earth);
    Castle(cr, cell);
  } else if (cell >= 202 && cell <= 204) {
    figures::Knight(cr, cell - 202, kCx - 1, 32.5, 25);
  }
}

}  // namespace

int ItemClass(int kind) { return kind >= 1 && kind <= 22 ? kItems[kind].item_class : 0; }
int ItemColour(int kind) { return kind >= 1 && kind <= 22 ? kItems[kind].colour : 0; }

canvas::Surface Build() {
  canvas::Surface sheet = keyed::NewSheet(kGrid, keyed::Key::Magenta);
  // The common silhouette: the pixels the hexagon covers at least half.
  canvas::Surface hex = canvas::NewSurface(kGrid.cell_w, kGrid.cell_h);
  {
    canvas::Context cr = canvas::NewContext(hex.get());
    HexPath(cr.get(), 0);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_fill(cr.get());
  }
  for (int cell = 1; cell <= 204; ++cell) {
    canvas::Surface picture = canvas::NewSurface(kGrid.cell_w, kGrid.cell_h);
    {
      canvas::Context cr = canvas::NewContext(picture.get());
      if (cell <= 201 && !(cell >= 190 && cell <= 196)) {
        HexPath(cr.get(), 0);
        cairo_clip(cr.get());
      }
      DrawCell(cr.get(), cell);
    }
    const bool hexagon = cell <= 201 && !(cell >= 190 && cell <= 196);
    if (hexagon) {
      // Inside the silhouette every pixel is opaque (its edge blended over
      // the map's ground), outside every pixel is the key.
      for (int y = 0; y < kGrid.cell_h; ++y)
        for (int x = 0; x < kGrid.cell_w; ++x) {
          canvas::Pixel p = canvas::GetPixel(picture.get(), x, y);
          if (canvas::GetPixel(hex.get(), x, y).a < 128) {
            canvas::SetPixel(picture.get(), x, y, {255, 0, 255, 0});
            continue;
          }
          const double a = p.a / 255.0;
          const Rgb c{(p.r * a + game::kMapGround.r * 255 * (1 - a)) / 255, (p.g * a + game::kMapGround.g * 255 * (1 - a)) / 255,
                      (p.b * a + game::kMapGround.b * 255 * (1 - a)) / 255};
          const Rgb clear = keyed::ClearOfKey(c, keyed::Key::Magenta);
          canvas::SetPixel(picture.get(), x, y,
                           {std::uint8_t(std::lround(clear.r * 255)), std::uint8_t(std::lround(clear.g * 255)),
                            std::uint8_t(std::lround(clear.b * 255)), 255});
        }
      keyed::Harden(picture.get(), {0, 0, kGrid.cell_w, kGrid.cell_h}, keyed::Key::Magenta, game::kMapGround, 0.5);
    } else {
      // Marks and figures over other pictures: edges blended over a mid tone.
      keyed::Harden(picture.get(), {0, 0, kGrid.cell_w, kGrid.cell_h}, keyed::Key::Magenta,
                    art::FromBytes(120, 110, 96), 0.5);
    }
    canvas::Paste(sheet.get(), picture.get(), kGrid.Cell(cell));
  }
  cairo_surface_flush(sheet.get());
  return sheet;
}

}  // namespace cells
