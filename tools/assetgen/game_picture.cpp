#include "game_picture.h"

#include <algorithm>
#include <cmath>

#include "cauldron.h"
#include "crystals.h"
#include "draw.h"
#include "game_layout.h"
#include "noise.h"
#include "ornaments.h"
#include "textures.h"

namespace game {

using art::Rgb;

namespace {

constexpr std::uint32_t kSeed = 0x6A3E00u;
constexpr int kLedge = 9;  // rows at the foot of the map area shared by both backgrounds

// --- The map ground ----------------------------------------------------------

struct Land {
  Rgb low, high, patch;
  std::uint32_t seed;
};
// Levels 1..14: the green meadows of Brivale. Levels 15..36: the far
// moors, heather and slate, where the frost bit deepest.
constexpr Land kMeadows{art::FromBytes(30, 44, 30), art::FromBytes(70, 92, 58), art::FromBytes(88, 104, 52), kSeed + 1};
constexpr Land kFarMoors{art::FromBytes(36, 30, 38), art::FromBytes(86, 70, 80), art::FromBytes(110, 78, 62), kSeed + 2};

Rgb Ground(const Land& land, int x, int y) {
  const double w = kMapArea.w, h = kMapArea.h;
  const double broad = noise::Fbm2(x / 70.0, y / 70.0, 4, 0.55, land.seed);
  const double fine = noise::Fbm2(x / 6.0, y / 4.0, 2, 0.5, land.seed + 5);
  const double speck = noise::Hash(x, y, land.seed + 9);
  Rgb c = art::Mix(land.low, land.high, std::clamp(broad * 1.3 - 0.25 + 0.25 * (fine - 0.5), 0.0, 1.0));
  const double patch = noise::Fbm2(x / 28.0, y / 28.0, 3, 0.5, land.seed + 3);
  if (patch > 0.62) c = art::Mix(c, land.patch, std::min(0.5, (patch - 0.62) * 3));
  if (speck > 0.996) c = art::Mix(c, art::kParchmentLight, 0.35);
  // Darker towards the edges of the map, brightest where the light falls.
  const double dx = (x - w * 0.4) / w, dy = (y - h * 0.35) / h;
  return art::Scale(c, 1.08 - 0.5 * (dx * dx + dy * dy));
}

// A carved stone ledge along the foot of the map area.
Rgb Ledge(int x, int row) {
  const Rgb stone = textures::Stone(x, row * 2.0, 0.2, kSeed + 7);
  if (row == 0) return art::kOutline;
  if (row == 1) return art::Mix(stone, art::kStoneLight, 0.6);
  if (row == kLedge - 1) return art::Scale(stone, 0.55);
  const double shade = 1.0 - 0.05 * row;
  return art::Scale(stone, shade);
}

void PaintMap(cairo_surface_t* s, canvas::Rect at, const Land& land) {
  canvas::PaintPixels(s, at, [&](int x, int y) {
    if (y >= kMapArea.h - kLedge) return Ledge(x, y - (kMapArea.h - kLedge));
    return Ground(land, x, y);
  });
}

// --- The frame and the panels --------------------------------------------

Rgb Panel(int x, int y) { return art::Scale(textures::Oak(x, y * 2.4 + 900, kSeed + 11), 0.92); }

// A recessed inlay of dark oak (the score, clock and knights backgrounds).
Rgb Inlay(int x, int y) { return art::Scale(textures::Oak(x + 200, (y - 539) * 3.0, 0xC10Cu), 0.6); }

void RecessedFrame(cairo_t* cr, canvas::Rect r) {
  // Shadow inside the upper and left edges, light on the lower and right.
  cairo_rectangle(cr, r.x - 0.5, r.y - 0.5, r.w + 1, r.h + 1);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, r.x - 1.5, r.y + r.h + 1.5);
  cairo_line_to(cr, r.x + r.w + 1.5, r.y + r.h + 1.5);
  cairo_line_to(cr, r.x + r.w + 1.5, r.y - 1.5);
  art::SetSource(cr, art::kGoldLight, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, r.x - 1.5, r.y + r.h + 1.5);
  cairo_line_to(cr, r.x - 1.5, r.y - 1.5);
  cairo_line_to(cr, r.x + r.w + 1.5, r.y - 1.5);
  art::SetSource(cr, art::kGoldShadow, 0.9);
  cairo_stroke(cr);
}

void InlayArea(cairo_surface_t* s, cairo_t* cr, canvas::Rect r) {
  canvas::PaintPixels(s, r, [&](int x, int y) {
    const Rgb c = Inlay(r.x + x, r.y + y);
    const double d = std::min(x, y);  // shadow under the upper and left edges
    return art::Scale(c, 1.0 - 0.35 * std::exp(-d / 2.0));
  });
  RecessedFrame(cr, r);
}

void Label(cairo_t* cr, const char* text, double x, double baseline, double size = 15) {
  draw::TextStyle style;
  style.face = art::Face::Text;
  style.size = size;
  style.outline = 0.9;
  style.shadow = 1.2;
  style.shadow_alpha = 0.5;
  style.tracking = 0.5;
  draw::LetteredText(cr, text, x, baseline, style);
}

void LabelRight(cairo_t* cr, const char* text, double right, double baseline) {
  draw::TextStyle style;
  style.size = 15;
  style.tracking = 0.5;
  Label(cr, text, right - draw::TextWidth(cr, text, style), baseline);
}

// A well: a stone basin with a gilded lip round a dark floor. Wells 1..3
// come out pixel for pixel alike (the game keeps one clean copy for all).
void Well(cairo_surface_t* s, canvas::Rect r) {
  canvas::PaintPixels(s, r, [&](int x, int y) -> Rgb {
    const int d = std::min(std::min(x, y), std::min(r.w - 1 - x, r.h - 1 - y));
    if (d == 0) return art::kOutline;
    if (d <= 4) {  // the stone lip, lit on its upper and left sides
      const Rgb stone = textures::Stone(x * 1.0, y * 1.0, 0.4, kSeed + 21);
      const bool lit = d == x || d == y;
      return art::Scale(stone, lit ? 1.15 - 0.06 * d : 0.7 + 0.04 * d);
    }
    if (d == 5) return art::kGoldDark;
    if (d == 6) return art::kOutline;
    // The floor, in shadow under its upper and left rims.
    const double shade = std::exp(-(std::min(x, y) - 6) / 3.0);
    return art::Scale(kWellFloor, 1.0 - 0.45 * shade);
  });
}

// The right-hand column: oak with the four wells in carved stone niches.
void WellColumn(cairo_surface_t* s, cairo_t* cr) {
  const canvas::Rect column{651, 22, 125, 468};
  canvas::PaintPixels(s, column, [&](int x, int y) { return Panel(column.x + x, column.y + y); });
  for (int w = 1; w <= 4; ++w) {
    const canvas::Rect r = kWells[w];
    // Niche: a gold-edged stone frame around the well.
    const canvas::Rect niche{r.x - 6, r.y - 6, r.w + 12, r.h + 12};
    canvas::PaintPixels(s, niche, [&](int x, int y) { return textures::Stone(niche.x + x, niche.y + y, -0.1, kSeed + 23); });
    RecessedFrame(cr, niche);
    Well(s, r);
  }
  Label(cr, "Crystal", 685, 40, 16);
  Label(cr, "Wells", 694, 55, 16);
  // Gems between the wells.
  for (int w = 1; w <= 3; ++w) {
    const double y = kWells[w].y + kWells[w].h + (w < 3 ? 16.5 : 19.5);
    crystals::Gem(cr, 2 + (w * 2) % 6, 716, y, 6, 5);
  }
  // Under well 4.
  ornaments::GildedRule(cr, 660, 772, 488);
}

void Buttons(cairo_surface_t* s, cairo_t* cr) {
  const canvas::Rect board{594, 495, 186, 84};
  canvas::PaintPixels(s, board, [&](int x, int y) { return art::Scale(Panel(board.x + x, board.y + y), 0.75); });
  RecessedFrame(cr, board);
}

// The foot: the level and lives on the left, score, clock and knights in
// one long inlay, then the hearth of the Cauldron.
void FootPanel(cairo_surface_t* s, cairo_t* cr) {
  const canvas::Rect foot{24, 490, 627, 88};
  canvas::PaintPixels(s, foot, [&](int x, int y) { return Panel(foot.x + x, foot.y + y); });
  // Level number (centred on 115, top 514) and the lives picture (90, 535).
  InlayArea(s, cr, {90, 512, 53, 22});
  InlayArea(s, cr, kLivesArea);
  LabelRight(cr, "Level", 82, 529);
  LabelRight(cr, "Lives", 82, 555);
  // Score, clock and knights share one recessed board.
  const canvas::Rect board{197, 508, 226, 55};
  canvas::PaintPixels(s, board, [&](int x, int y) {
    const Rgb c = Inlay(board.x + x, board.y + y);
    const double d = std::min(x, y);
    return art::Scale(c, 1.0 - 0.35 * std::exp(-d / 2.0));
  });
  RecessedFrame(cr, board);
  // Thin gold dividers between the score, the clock and the knights.
  cairo_move_to(cr, 197, 537.5);
  cairo_line_to(cr, 305, 537.5);
  cairo_move_to(cr, 305.5, 510);
  cairo_line_to(cr, 305.5, 561);
  art::SetSource(cr, art::kGoldShadow, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  LabelRight(cr, "Score", 190, 529);
  LabelRight(cr, "Time", 190, 555);
  // The Cauldron's hearth: a stone floor set into the panel.
  const canvas::Rect hearth{452, 490, 127, 64};
  canvas::PaintPixels(s, hearth, [&](int x, int y) {
    return art::Scale(textures::Stone(hearth.x + x, hearth.y + y, -0.3, kSeed + 31), 0.85 - 0.004 * y);
  });
  RecessedFrame(cr, hearth);
  draw::TextStyle small;
  small.size = 13;
  small.outline = 0.8;
  small.tracking = 0.6;
  draw::CentredText(cr, "Crystal Cauldron", 514.5, 570, small);
}

void Frame(cairo_surface_t* s, cairo_t* cr) {
  ornaments::OakFrame(s, {0, 0, 800, 600}, ornaments::Bands{24, 22, 24, 22}, kSeed + 3);
  ornaments::FrameBosses(cr, {0, 0, 800, 600}, 22, 0, art::kCrystal[5]);
  // A gold line round the map area, just outside it.
  cairo_rectangle(cr, kMapArea.x - 1.5, kMapArea.y - 1.5, kMapArea.w + 3, kMapArea.h + 3);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, kMapArea.x - 2.5, kMapArea.y - 2.5, kMapArea.w + 5, kMapArea.h + 5);
  art::SetSource(cr, art::kGoldDark);
  cairo_stroke(cr);
}

}  // namespace

Pictures Build() {
  Pictures out;
  out.without_cauldron = canvas::NewSurface(800, 600);
  cairo_surface_t* s = out.without_cauldron.get();
  {
    canvas::Context context = canvas::NewContext(s);
    cairo_t* cr = context.get();
    canvas::PaintPixels(s, {0, 0, 800, 600}, [](int x, int y) { return Panel(x, y); });
    WellColumn(s, cr);
    FootPanel(s, cr);
    Buttons(s, cr);
    Frame(s, cr);
    PaintMap(s, kMapArea, kMeadows);
  }
  cairo_surface_flush(s);

  // The Cauldron: the game shows the last picture of its sheet.
  canvas::Surface sheet = cauldron::Sheet(s);
  out.picture = canvas::NewSurface(800, 600);
  {
    canvas::Context cr = canvas::NewContext(out.picture.get());
    cairo_set_source_surface(cr.get(), s, 0, 0);
    cairo_paint(cr.get());
    const canvas::Rect calm = cauldron::kGrid.Cell(10);
    cairo_set_source_surface(cr.get(), sheet.get(), kCauldron.x - calm.x, kCauldron.y - calm.y);
    cairo_rectangle(cr.get(), kCauldron.x, kCauldron.y, kCauldron.w, kCauldron.h);
    cairo_fill(cr.get());
  }
  cairo_surface_flush(out.picture.get());

  // The second background: the far moors over the same ledge; where the
  // Cauldron reaches into the map area it is the first picture's own pixels.
  out.second = canvas::NewSurface(kMapArea.w, kMapArea.h);
  PaintMap(out.second.get(), {0, 0, kMapArea.w, kMapArea.h}, kFarMoors);
  {
    canvas::Context cr = canvas::NewContext(out.second.get());
    const int top = kCauldron.y - kMapArea.y;
    cairo_set_source_surface(cr.get(), out.picture.get(), -kMapArea.x, -kMapArea.y);
    cairo_rectangle(cr.get(), kCauldron.x - kMapArea.x, top, kCauldron.w, kMapArea.h - top);
    cairo_fill(cr.get());
  }
  cairo_surface_flush(out.second.get());
  return out;
}

}  // namespace game
