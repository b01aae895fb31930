// Progress-map pieces of the misc atlas: the state headers, the next-level
// label, the milestone castles, the compass decoration, and the lives
// pictures of the game panel.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "misc_pieces.h"
#include "noise.h"
#include "ornaments.h"
#include "progress_layout.h"
#include "scenery.h"
#include "textures.h"

namespace misc {

namespace {

using art::Rgb;

// Where each region lies on the progress map.
canvas::Point ScreenPlace(const Target& t) {
  for (const progress::Placed& p : progress::kHeaders)
    if (Find(p.region)->rect.x == t.rect.x && Find(p.region)->rect.y == t.rect.y) return {p.x, p.y};
  for (const progress::Placed& p : {progress::kNextLevelLabel, progress::kCompass})
    if (Find(p.region)->rect.x == t.rect.x && Find(p.region)->rect.y == t.rect.y) return {p.x, p.y};
  static const char* kMilestones[6] = {"milestone_1", "milestone_8", "milestone_15",
                                       "milestone_22", "milestone_29", "milestone_36"};
  for (int i = 0; i < 6; ++i)
    if (Find(kMilestones[i])->rect.x == t.rect.x && Find(kMilestones[i])->rect.y == t.rect.y)
      return {progress::kMarkers[7 * i].x, progress::kMarkers[7 * i].y};
  return {0, 0};
}

// The region starts as the progress map at its place, so it sits there
// without a seam.
void MapGround(const Target& t) {
  const canvas::Point at = ScreenPlace(t);
  CopyFrom(t, t.sources->progress, at.x, at.y);
}

// Gold lettering centred in the region, as large as fits its height, its
// width and the banner under it, with a gilded rule under it when there is
// room.
void Header(const Target& t, const char* text) {
  MapGround(t);
  cairo_t* cr = t.cr;
  const double w = t.rect.w, h = t.rect.h;
  const double left = ScreenPlace(t).x, centre = left + w / 2;
  const progress::BannerShape& banner = progress::kBanner;
  const double on_banner = 2 * std::min(centre - banner.x0, banner.x1 - centre) - 2 * progress::kBannerPadding;
  draw::TextStyle style;
  style.face = art::Face::Text;
  style.outline = 1.1;
  style.shadow = 2;
  style.shadow_alpha = 0.4;
  style.tracking = 1;
  style.size = h * 0.7;
  while (style.size > 10 && draw::TextWidth(cr, text, style) > std::min(w - 28, on_banner)) style.size -= 1;
  const bool rule = h >= 44;
  const double baseline = rule ? h * 0.66 : h * 0.74;
  draw::CentredText(cr, text, w / 2, baseline, style);
  if (rule) ornaments::GildedRule(cr, w * 0.12, w * 0.88, h - 6);
}

// A milestone: a building on a grassy mound on the map.
void Milestone(const Target& t, double scale, int kind) {
  MapGround(t);
  cairo_t* cr = t.cr;
  const double w = t.rect.w, h = t.rect.h;
  const double base = h - 6;
  // The mound.
  cairo_save(cr);
  cairo_translate(cr, w / 2, base);
  cairo_scale(cr, w * 0.46, 6 + 4 * scale);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  cairo_pattern_t* green = draw::Vertical(base - 10 * scale, base, art::Mix(art::kHill, art::kGoldLight, 0.3), art::kHill);
  cairo_set_source(cr, green);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(green);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, base - 2);
  cairo_scale(cr, scale, scale);
  switch (kind) {
    case 0:  // a lone watchtower
      scenery::Tower(cr, 0, 0, -42, 18, 16);
      break;
    case 1:  // a tall tower with a pennant
      scenery::Tower(cr, 0, 0, -70, 20, 20);
      scenery::Pennant(cr, 0, -104);
      break;
    default:  // a castle
      scenery::Castle(cr, 0, 0);
      break;
  }
  cairo_restore(cr);
}

// One life: a small heater shield, bright when held, dim when lost.
void LifeShield(cairo_t* cr, double cx, double cy, bool held) {
  if (held) {
    ornaments::Shield(cr, cx, cy, 14, art::FromBytes(150, 24, 34));
    draw::Boss(cr, cx, cy - 1, 1.8, art::kGoldShadow, art::kGoldLight);
    return;
  }
  const double w = 14, h = w * 1.18;
  cairo_move_to(cr, cx - w / 2, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy);
  cairo_curve_to(cr, cx + w / 2, cy + h * 0.3, cx, cy + h * 0.45, cx, cy + h / 2);
  cairo_curve_to(cr, cx, cy + h * 0.45, cx - w / 2, cy + h * 0.3, cx - w / 2, cy);
  cairo_close_path(cr);
  art::SetSource(cr, art::kOakDark);
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kGoldShadow);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Lives(const Target& t, int count) {
  const int w = t.rect.w, h = t.rect.h;
  canvas::PaintPixels(t.surface, t.rect, [&](int x, int y) {
    Rgb c;
    if (ornaments::OakFramePixel(x, y, w, h, {3, 3, 3, 3}, 0x11FEu, c)) return c;
    return art::Scale(textures::Oak(x + t.rect.y, y * 3.0, 0x11FFu), 0.6);
  });
  for (int i = 0; i < 3; ++i) LifeShield(t.cr, 10.5 + i * 16, 13.5, i < count);
}

}  // namespace

void DrawHeaderLevelWon(const Target& t) { Header(t, "Level Completed"); }
void DrawHeaderContinue(const Target& t) { Header(t, "Welcome Back"); }
void DrawHeaderGameCompleted(const Target& t) { Header(t, "Quest Fulfilled"); }
void DrawHeaderGameOver(const Target& t) { Header(t, "Game Over"); }
void DrawHeaderNewGame(const Target& t) { Header(t, "A New Quest"); }
void DrawHeaderRetry(const Target& t) { Header(t, "Level Lost"); }

// "Next Level", ending at the right edge where the level number follows.
void DrawNextLevelLabel(const Target& t) {
  MapGround(t);
  draw::TextStyle style;
  style.size = 23;
  style.outline = 0.8;
  style.shadow = 1.2;
  style.shadow_alpha = 0.35;
  const double width = draw::TextWidth(t.cr, "Next Level", style);
  draw::LetteredText(t.cr, "Next Level", t.rect.w - 4 - width, 23, style);
}

void DrawMilestone1(const Target& t) { Milestone(t, 0.72, 0); }
void DrawMilestone8(const Target& t) { Milestone(t, 0.6, 1); }
void DrawMilestone15(const Target& t) { Milestone(t, 0.62, 1); }
void DrawMilestone22(const Target& t) { Milestone(t, 0.62, 2); }
void DrawMilestone29(const Target& t) { Milestone(t, 0.78, 2); }

// The last milestone: Brivale itself, a great castle on a hill ringed by
// the six crystals, in a gold roundel.
void DrawMilestone36(const Target& t) {
  MapGround(t);
  cairo_t* cr = t.cr;
  const double c = 136;
  cairo_arc(cr, c + 3, c + 4, 118, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 0.3);
  cairo_fill(cr);
  cairo_arc(cr, c, c, 118, 0, 2 * M_PI);
  cairo_pattern_t* rim = draw::GoldGradient(c - 118, c - 118, c + 118, c + 118);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_save(cr);
  cairo_arc(cr, c, c, 110, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_pattern_t* sky = draw::Vertical(c - 110, c + 40, art::kSkyHigh, art::kSkyLow);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_arc(cr, c, c + 190, 150, 0, 2 * M_PI);
  cairo_pattern_t* hill = draw::Vertical(c + 40, c + 110, art::Mix(art::kHill, art::kGoldLight, 0.3), art::kHill);
  cairo_set_source(cr, hill);
  cairo_fill(cr);
  cairo_pattern_destroy(hill);
  cairo_save(cr);
  cairo_translate(cr, c, c + 44);
  cairo_scale(cr, 1.35, 1.35);
  scenery::Castle(cr, 0, 0);
  cairo_restore(cr);
  for (int i = 0; i < 6; ++i) {
    const double x = c - 75 + i * 30, y = c + 70 + ((i % 2) ? 10 : 0);
    draw::Crystal(cr, x, y, 8, art::kCrystal[2 + i]);
  }
  cairo_restore(cr);
  cairo_arc(cr, c, c, 110, 0, 2 * M_PI);
  cairo_arc(cr, c, c, 118, 0, 2 * M_PI);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A compass rose in ink and gold: north points up the map.
void DrawProgressDecoration(const Target& t) {
  MapGround(t);
  cairo_t* cr = t.cr;
  const double cx = t.rect.w / 2.0, cy = t.rect.h / 2.0;
  cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
  art::SetSource(cr, art::kInkFaded, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 27, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 4;
    const double len = (i % 2 == 0) ? 42 : 24;
    const double wing = (i % 2 == 0) ? 7 : 5;
    const double tx = cx + len * std::cos(a), ty = cy + len * std::sin(a);
    const double lx = cx + wing * std::cos(a - M_PI / 2), ly = cy + wing * std::sin(a - M_PI / 2);
    const double rx = cx + wing * std::cos(a + M_PI / 2), ry = cy + wing * std::sin(a + M_PI / 2);
    // Each point in two halves: one gold, one in shadow.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, lx, ly);
    cairo_line_to(cr, tx, ty);
    cairo_close_path(cr);
    art::SetSource(cr, i % 2 == 0 ? art::kGoldLight : art::kParchmentLight);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, rx, ry);
    cairo_line_to(cr, tx, ty);
    cairo_close_path(cr);
    art::SetSource(cr, i % 2 == 0 ? art::kGoldDark : art::kInkFaded);
    cairo_fill(cr);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, rx, ry);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  draw::Boss(cr, cx, cy, 3.5, art::kGoldShadow, art::kGoldLight);
  draw::TextStyle n;
  n.size = 11;
  n.gold = false;
  n.ink = art::kInk;
  draw::CentredText(cr, "N", cx, 9, n);
}

void DrawLives1(const Target& t) { Lives(t, 1); }
void DrawLives2(const Target& t) { Lives(t, 2); }
void DrawLives3(const Target& t) { Lives(t, 3); }

}  // namespace misc
