#include "dialog_art.h"

#include <algorithm>
#include <cmath>

#include "buttons.h"
#include "draw.h"
#include "game_layout.h"
#include "textures.h"

namespace dialogs {

using art::Rgb;

namespace {

// The dialogs' parchment, for blending edges drawn over it.
constexpr Rgb kPaper = art::FromBytes(240, 229, 200);


// Draws one cell with `draw`, hardens it over `under` and puts it in the sheet.
template <typename Draw>
void KeyedCell(cairo_surface_t* sheet, const keyed::Grid& grid, int cell, Rgb under, Draw draw) {
  canvas::Surface picture = canvas::NewSurface(grid.cell_w, grid.cell_h);
  {
    canvas::Context cr = canvas::NewContext(picture.get());
    draw(cr.get());
  }
  keyed::Harden(picture.get(), {0, 0, grid.cell_w, grid.cell_h}, keyed::Key::Magenta, under);
  canvas::Paste(sheet, picture.get(), grid.Cell(cell));
}

// --- Bubbles ----------------------------------------------------------------

// The outline of a bubble: a rounded body from `top` to `bottom` and a tail
// ending at (tip_x, tip_y), leaving the body between base_x0 and base_x1.
void BubblePath(cairo_t* cr, double top, double bottom, double base_x0, double base_x1, double tip_x, double tip_y) {
  const double left = 3.5, right = 319.5, r = 14;
  const bool down = tip_y > bottom;
  cairo_new_path(cr);
  cairo_move_to(cr, left + r, top);
  if (!down) {
    cairo_line_to(cr, base_x0, top);
    cairo_curve_to(cr, base_x0 + 2, top - 12, tip_x - 2, tip_y + 10, tip_x, tip_y);
    cairo_curve_to(cr, tip_x + 6, tip_y + 14, base_x1 - 4, top - 8, base_x1, top);
  }
  cairo_arc(cr, right - r, top + r, r, -M_PI / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
  if (down) {
    cairo_line_to(cr, base_x1, bottom);
    cairo_curve_to(cr, base_x1 - 4, bottom + 8, tip_x + 6, tip_y - 14, tip_x, tip_y);
    cairo_curve_to(cr, tip_x - 2, tip_y - 10, base_x0 + 2, bottom + 12, base_x0, bottom);
  }
  cairo_arc(cr, left + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Forms 1 and 3 carry the tail on the left, 2 and 4 on the right; 3 and 4
// hang below the point they show, their body 40 pixels lower. The tails end
// where the game expects them (in_game_help.h): x 50 or 300, y 148 or 2.
void Bubble(cairo_t* cr, int form) {
  double top = 3.5, bottom = 111.5;
  double base0 = 38, base1 = 78, tip_x = 50, tip_y = 148;
  if (form == 2 || form == 4) {
    base0 = 236;
    base1 = 276;
    tip_x = 300;
  }
  if (form == 3 || form == 4) {
    top = 43.5;
    bottom = 147.5;
    tip_y = 2;
  }
  cairo_save(cr);
  cairo_translate(cr, 2, 2);
  BubblePath(cr, top, bottom, base0, base1, tip_x, std::min(tip_y, 148.0));
  cairo_set_source_rgba(cr, 0.1, 0.06, 0.03, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  BubblePath(cr, top, bottom, base0, base1, tip_x, tip_y);
  art::SetSource(cr, art::kBubblePaper);
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A thin gold rule inside the body's edge.
  draw::RoundedRect(cr, 8, top + 4.5, 307, bottom - top - 9, 10);
  art::SetSource(cr, art::kGoldDark, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// --- Titles -------------------------------------------------------------------

// Titles 1..13 of the dialogs (6 and 13 are not used).
const char* const kTitles[14] = {"",           "Game Paused",   "Leave the Game?", "Start a New Game?",
                                 "Connection Error", "Hall of Fame", "Replay",        "Credits",
                                 "Options",    "How to Play",   "Select Player",   "Create Player",
                                 "Delete Player", ""};

}  // namespace

canvas::Surface Tile() {
  constexpr int w = 198, h = 72, fade = 36;
  canvas::Surface tile = canvas::NewSurface(w, h);
  auto paper = [](double x, double y) { return textures::DialogPaper(x + 32, y + 32); };
  canvas::PaintPixels(tile.get(), {0, 0, w, h}, [&](int x, int y) {
    // Towards its right and lower edges the tile turns into the parchment
    // that lies before its own start, so the next copy follows on.
    const double u = std::clamp((x - (w - fade)) / double(fade), 0.0, 1.0);
    const double v = std::clamp((y - (h - fade)) / double(fade), 0.0, 1.0);
    const double su = u * u * (3 - 2 * u), sv = v * v * (3 - 2 * v);
    const Rgb a = art::Mix(paper(x, y), paper(x - w, y), su);
    const Rgb b = art::Mix(paper(x, y - h), paper(x - w, y - h), su);
    return art::Mix(a, b, sv);
  });
  return tile;
}

canvas::Surface Titles() {
  canvas::Surface sheet = keyed::NewSheet(kTitleGrid, keyed::Key::Magenta);
  for (int n = 1; n <= 13; ++n) {
    if (!*kTitles[n]) continue;
    KeyedCell(sheet.get(), kTitleGrid, n, kPaper, [&](cairo_t* cr) {
      double size = 27;
      while (buttons::SmallCapsWidth(kTitles[n], size) > kTitleGrid.cell_w - 16) size -= 0.5;
      buttons::Caption(cr, kTitles[n], kTitleGrid.cell_w / 2.0, 29, size);
    });
  }
  return sheet;
}

canvas::Surface Knobs() {
  canvas::Surface sheet = keyed::NewSheet(kKnobGrid, keyed::Key::Magenta);
  const Rgb groove = art::Scale(art::kOak, 0.5);
  for (int cell = 1; cell <= 2; ++cell)
    KeyedCell(sheet.get(), kKnobGrid, cell, groove, [&](cairo_t* cr) {
      const bool lit = cell == 2;
      draw::RoundedRect(cr, 2.5, 1.5, 15, 28, 4);
      cairo_pattern_t* g = draw::GoldGradient(2, 1, 18, 30);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      if (lit) {
        cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.35);
        cairo_fill_preserve(cr);
      }
      art::SetSource(cr, art::kOutline);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      for (double y : {8.5, 22.5}) {  // grip grooves
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 14, y);
        art::SetSource(cr, art::kGoldShadow);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      draw::Gem(cr, 10, 15.5, 4, 5, art::kCrystal[lit ? 6 : 5], lit ? 0.6 : 0.0);
    });
  return sheet;
}

canvas::Surface Bubbles() {
  canvas::Surface sheet = keyed::NewSheet(kBubbleGrid, keyed::Key::Magenta);
  for (int form = 1; form <= kBubbleGrid.columns; ++form)
    KeyedCell(sheet.get(), kBubbleGrid, form, game::kMapGround, [&](cairo_t* cr) { Bubble(cr, form); });
  return sheet;
}

void DifficultyBall(cairo_t* cr, int difficulty, double x, double y) {
  // A coloured medallion with one, two or three pips.
  const Rgb colours[3] = {art::kCrystal[4], art::kCrystal[3], art::kCrystal[2]};
  const int d = std::clamp(difficulty, 0, 2);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_arc(cr, 7, 7, 6.2, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(5, 5, 0.5, 7, 7, 6.5);
  art::AddStop(p, 0, art::Mix(colours[d], art::FromBytes(255, 255, 240), 0.5));
  art::AddStop(p, 1, art::Scale(colours[d], 0.7));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double xs[3][3] = {{7, 0, 0}, {4.8, 9.2, 0}, {3.9, 7, 10.1}};
  for (int i = 0; i <= d; ++i) {
    cairo_arc(cr, xs[d][i], 7, 1.35, 0, 2 * M_PI);
    art::SetSource(cr, art::kOutline);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void ReplayMark(cairo_t* cr, bool lit, double x, double y) {
  // A wax seal of the size of the difficulty balls with a gilt play sign on
  // it; under the pointer the wax glows and a gold ring lights round it.
  const Rgb wax = art::FromBytes(128, 24, 30);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_arc(cr, 7, 7, 6.2, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(5, 5, 0.5, 7, 7, 6.5);
  art::AddStop(p, 0, art::Mix(wax, art::FromBytes(255, 220, 200), lit ? 0.55 : 0.35));
  art::AddStop(p, 1, art::Scale(wax, lit ? 0.9 : 0.7));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetSource(cr, lit ? art::kGold : art::kOutline);
  cairo_set_line_width(cr, lit ? 1.3 : 1);
  cairo_stroke(cr);
  cairo_move_to(cr, 5.2, 3.8);
  cairo_line_to(cr, 10.6, 7);
  cairo_line_to(cr, 5.2, 10.2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_pattern_t* gold = lit ? draw::Vertical(3.8, 10.2, art::FromBytes(255, 252, 226), art::kGoldLight)
                              : draw::Vertical(3.8, 10.2, art::kGoldGlint, art::kGold);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  cairo_restore(cr);
}

canvas::Surface ReplayMarks() {
  canvas::Surface sheet = keyed::NewSheet(kReplayMarkGrid, keyed::Key::Magenta);
  for (int lit = 0; lit < 2; ++lit)
    KeyedCell(sheet.get(), kReplayMarkGrid, lit + 1, art::kParchment,
              [&](cairo_t* cr) { ReplayMark(cr, lit == 1, 0, 0); });
  return sheet;
}

canvas::Surface DifficultyIcons() {
  canvas::Surface sheet = keyed::NewSheet(kDifficultyGrid, keyed::Key::Magenta);
  for (int d = 0; d < 3; ++d)
    KeyedCell(sheet.get(), kDifficultyGrid, d + 1, art::kParchment,
              [&](cairo_t* cr) { DifficultyBall(cr, d, 0, 0); });
  return sheet;
}

}  // namespace dialogs
