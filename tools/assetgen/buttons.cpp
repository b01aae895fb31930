/*
 * Paints the button sheets: grids three cells wide, one cell each for the normal, lit and pressed
 * looks, on a white-keyed sheet. Sheet draws an oak plaque for each captioned row of a Plan,
 * LargeMenuButtons two framed scene panels. Both go through Cell, which paints a cell on its own
 * surface, hardens it over what lies beneath the button and pastes it in. Captions are drawn by
 * Caption on the small-capital layout of CapsGlyph and Layout, and their sizes are fitted by
 * shrinking until SmallCapsWidth fits.
 */
#include "buttons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "crystals.h"
#include "draw.h"
#include "figures.h"
#include "keyed.h"
#include "ornaments.h"
#include "scenery.h"
#include "textures.h"

namespace buttons {

using art::Rgb;

namespace {

// The order matters: a state's value is its column, so a cell's number is row × 3 + state + 1.
enum State { kNormal, kLit, kPressed };

Look LookOf(State s) { return s == kLit ? Look::Lit : s == kPressed ? Look::Pressed : Look::Normal; }

// The dialogs' parchment, under their buttons.
constexpr Rgb kDialogPaper = art::FromBytes(240, 229, 200);

// Asks for a lining-figure glyph for a digit and a small-capital glyph for a lower-case letter by
// glyph name, falling back to the plain glyph when the face has no glyph of that name (index 0);
// other characters take the plain glyph directly.
unsigned long CapsGlyph(char c) {
  // Lining figures stand as tall as the small capitals ("x1" never reads "xI").
  if (std::isdigit(static_cast<unsigned char>(c))) {
    static const char* kNames[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    const std::string name = std::string(kNames[c - '0']) + ".lnum";
    if (const unsigned long g = art::GlyphIndex(art::Face::Text, name.c_str())) return g;
  }
  if (std::islower(static_cast<unsigned char>(c))) {
    const char name[5] = {c, '.', 's', 'c', 0};
    if (const unsigned long g = art::GlyphIndex(art::Face::Text, name)) return g;
  }
  return art::GlyphIndexOf(art::Face::Text, static_cast<unsigned char>(c));
}

// Sets one glyph at a time, advancing by each glyph's own advance plus 4% of the size, and returns
// the total advance, spacing after the last glyph included; with path false it only measures.
// Three glyphs advancing 10 each at size 20 give 32.4.
double Layout(cairo_t* cr, const std::string& text, double x, double baseline, double size, bool path) {
  art::UseFont(cr, art::Face::Text, size);
  double pen = x;
  for (char c : text) {
    cairo_glyph_t g{CapsGlyph(c), pen, baseline};
    cairo_text_extents_t e;
    cairo_glyph_extents(cr, &g, 1, &e);
    if (path) cairo_glyph_path(cr, &g, 1);
    pen += e.x_advance + size * 0.04;  // a little letter spacing for capitals
  }
  return pen - x;
}

// The oak plaque filling most of the cell: a bevelled rim, a gold fillet
// and a caption. Its middle lies `shift` from the cell's middle; a shifted
// plaque keeps at least kEdge clear of the cell's sides.
void Plaque(cairo_t* cr, int w, int h, const std::string& caption, State state, std::uint32_t seed, double shift) {
  constexpr double kEdge = 2.5;
  const double inset = h < 40 ? 3.5 : 6.5, radius = h < 40 ? 5 : 8;
  const double middle = (w - 1) / 2.0 + shift;
  // The half-width is the smallest of the unshifted one and the room left to kEdge on either side;
  // for w 186, h 50 and shift -8 the middle is 84.5 and the limits are 86, 82 and 98, so half is
  // 82 and the plaque spans x 2.5 to 166.5.
  const double half = std::min({(w - 1) / 2.0 - inset, middle - kEdge, w - 1 - kEdge - middle});
  const double x0 = middle - half, y0 = inset - 1, pw = 2 * half, ph = h - 2 * inset;
  auto body = [&](cairo_t* c, double grow) { draw::RoundedRect(c, x0 - grow, y0 - grow, pw + 2 * grow, ph + 2 * grow, radius + grow); };
  // A pressed plaque casts no shadow, as if pushed flat.
  if (state != kPressed) {  // cast shadow
    cairo_save(cr);
    cairo_translate(cr, 2, 2.5);
    body(cr, 0.5);
    cairo_set_source_rgba(cr, 0.12, 0.07, 0.02, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Oak with its grain along the plaque.
  canvas::Surface grain = canvas::NewSurface(w, h);
  const double k = state == kLit ? 1.22 : state == kPressed ? 0.72 : 1.0;
  canvas::PaintPixels(grain.get(), {0, 0, w, h}, [&](int x, int y) {
    // t runs from 0 at the plaque's top to 1 at its foot, so the grain dims from 0.98 k to 0.68 k;
    // seed % 97 moves the sampling point sideways for each seed.
    const double t = (y - y0) / ph;  // lit from above
    return art::Scale(textures::Oak(x + seed % 97, y * 2.2, seed), k * (0.98 - 0.3 * t));
  });
  body(cr, 0);
  cairo_set_source_surface(cr, grain.get(), 0, 0);
  cairo_fill(cr);
  // Bevel: light on the upper left rim, shadow on the lower right.
  cairo_save(cr);
  body(cr, 0);
  cairo_clip(cr);
  body(cr, -1.5);
  cairo_set_line_width(cr, 3);
  cairo_pattern_t* bevel = cairo_pattern_create_linear(x0, y0, x0 + pw * 0.3, y0 + ph);
  const double lift = state == kPressed ? 0.15 : 0.5;
  cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 0.95, 0.8, lift);
  cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, bevel);
  cairo_stroke(cr);
  cairo_pattern_destroy(bevel);
  cairo_restore(cr);
  // Gold fillet and outline.
  body(cr, -3.5);
  cairo_pattern_t* fillet = draw::GoldGradient(x0, y0, x0 + pw, y0 + ph);
  cairo_set_source(cr, fillet);
  cairo_set_line_width(cr, state == kLit ? 1.6 : 1.1);
  cairo_stroke(cr);
  cairo_pattern_destroy(fillet);
  body(cr, 0);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The caption, as large as fits the plaque.
  double size = std::min(ph * 0.62, 21.0);
  while (size > 9 && SmallCapsWidth(caption, size) > pw - 18) size -= 0.5;
  // The size starts at 62% of the plaque's height, at most 21, and shrinks in half steps until the
  // caption is within pw - 18, stopping once it reaches 9; the baseline lies 0.34 × size below the
  // plaque's middle.
  Caption(cr, caption, x0 + pw / 2, y0 + ph / 2 + size * 0.34, size, LookOf(state));
}



// One cell, hardened over what lies under the button.
void Cell(cairo_surface_t* sheet, const keyed::Grid& grid, int cell, cairo_surface_t* screen, canvas::Point place,
          const std::function<void(cairo_t*)>& draw) {
  // A cell-sized surface of its own lets draw work in cell coordinates from 0, 0.
  canvas::Surface picture = canvas::NewSurface(grid.cell_w, grid.cell_h);
  {
    canvas::Context cr = canvas::NewContext(picture.get());
    draw(cr.get());
  }
  keyed::Backdrop under = [](int, int) { return kDialogPaper; };
  // With a screen, the backdrop for cell pixel x, y is the screen's colour at place plus x, y:
  // what the button covers.
  if (screen) under = [&](int x, int y) { return canvas::ColourAt(screen, place.x + x, place.y + y); };
  keyed::Harden(picture.get(), {0, 0, grid.cell_w, grid.cell_h}, keyed::Key::White, under, 0.5);
  canvas::Paste(sheet, picture.get(), grid.Cell(cell));
}

// --- The large menu buttons ----------------------------------------------------

void ArcadeScene(cairo_t* cr, double cx, double cy) {
  // An hourglass of gold and glass, crystals pouring through it.
  cairo_save(cr);
  // Everything in the scene is placed relative to cx, cy; the save and restore keep the
  // translation local.
  cairo_translate(cr, cx, cy);
  for (int side = -1; side <= 1; side += 2) {
    cairo_rectangle(cr, -30, side * 46 - (side < 0 ? 6 : 0), 60, 6);
    cairo_pattern_t* g = draw::GoldGradient(-30, side * 46 - 6, 30, side * 46 + 6);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::SetSource(cr, art::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, -24, -40);
  cairo_curve_to(cr, -24, -10, -4, -6, -4, 0);
  cairo_curve_to(cr, -4, 6, -24, 10, -24, 40);
  cairo_line_to(cr, 24, 40);
  cairo_curve_to(cr, 24, 10, 4, 6, 4, 0);
  cairo_curve_to(cr, 4, -6, 24, -10, 24, -40);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.85, 0.92, 1.0, 0.55);
  cairo_fill_preserve(cr);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Crystals heaped below, a few falling, some left above.
  for (int i = 0; i < 7; ++i) {
    const double x = -15 + (i % 4) * 10 + (i >= 4 ? 5 : 0), y = 32 - (i >= 4 ? 8 : 0);
    crystals::Gem(cr, 2 + i % 6, x, y, 5.2, 4.4);
  }
  crystals::Gem(cr, 1, 0, 20, 4, 3.4);
  crystals::Gem(cr, 6, 0, 10, 3, 2.6);
  crystals::Gem(cr, 3, -8, -30, 5, 4.2);
  crystals::Gem(cr, 5, 6, -28, 5, 4.2);
  crystals::Gem(cr, 7, -1, -20, 4.4, 3.8);
  // Glint on the glass.
  cairo_move_to(cr, -19, -34);
  cairo_curve_to(cr, -19, -18, -10, -10, -8, -6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void AdventureScene(cairo_t* cr, double cx, double cy) {
  // A knight on the road before a castle on a hill.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_move_to(cr, -80, 10);
  cairo_curve_to(cr, -30, -14, 30, -14, 80, 10);
  cairo_line_to(cr, 80, 60);
  cairo_line_to(cr, -80, 60);
  cairo_close_path(cr);
  cairo_pattern_t* hill = draw::Vertical(-14, 60, art::Mix(art::kHill, art::kGoldLight, 0.35), art::Scale(art::kHill, 0.6));
  cairo_set_source(cr, hill);
  cairo_fill(cr);
  cairo_pattern_destroy(hill);
  cairo_save(cr);
  cairo_translate(cr, 34, -6);
  cairo_scale(cr, 0.56, 0.56);
  scenery::Castle(cr, 0, 0);
  cairo_restore(cr);
  cairo_move_to(cr, -6, 60);
  cairo_curve_to(cr, -2, 30, 10, 10, 16, -2);
  cairo_line_to(cr, 22, -2);
  cairo_curve_to(cr, 18, 14, 14, 36, 18, 60);
  cairo_close_path(cr);
  art::SetSource(cr, art::Mix(art::kParchmentDark, art::kHill, 0.2));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

double SmallCapsPath(cairo_t* cr, const std::string& text, double x, double baseline, double size) {
  return Layout(cr, text, x, baseline, size, true);
}

double SmallCapsWidth(const std::string& text, double size) {
  canvas::Surface s = canvas::NewSurface(1, 1);
  canvas::Context cr = canvas::NewContext(s.get());
  return Layout(cr.get(), text, 0, 0, size, false) - size * 0.04;
}

canvas::Surface Sheet(const Plan& plan) {
  const keyed::Grid grid{3, static_cast<int>(plan.rows.size()), plan.cell_w, plan.cell_h};
  canvas::Surface sheet = keyed::NewSheet(grid, keyed::Key::White);
  for (std::size_t row = 0; row < plan.rows.size(); ++row) {
    const Row& r = plan.rows[row];
    if (r.caption.empty()) continue;
    // Cell numbers run row × 3 + state + 1, so row 2 pressed is cell 9; a row with an empty
    // caption keeps its three cells as the bare sheet.
    for (int state = kNormal; state <= kPressed; ++state)
      Cell(sheet.get(), grid, static_cast<int>(row) * 3 + state + 1, plan.screen, r.place, [&](cairo_t* cr) {
        // Each row gets its own seed for the oak.
        Plaque(cr, plan.cell_w, plan.cell_h, r.caption, static_cast<State>(state), 0xB7700u + static_cast<std::uint32_t>(row),
               plan.shift);
      });
  }
  return sheet;
}

canvas::Surface LargeMenuButtons(cairo_surface_t* menu) {
  const keyed::Grid grid{3, 2, 179, 207};
  canvas::Surface sheet = keyed::NewSheet(grid, keyed::Key::White);
  const canvas::Point places[2] = {{49, 176}, {571, 176}};
  const char* captions[2] = {"Arcade Game", "Adventure Game"};
  for (int row = 0; row < 2; ++row)
    for (int state = kNormal; state <= kPressed; ++state)
      Cell(sheet.get(), grid, row * 3 + state + 1, menu, places[row], [&](cairo_t* cr) {
        const int w = grid.cell_w, h = grid.cell_h;
        const double shift = state == kPressed ? 1 : 0;
        canvas::Surface panel = canvas::NewSurface(w, h);
        // The frame leaves 4 pixels on the left, 3 above and 5 on the right and below, room for
        // the shadow set 2.5 right and 3 down.
        const canvas::Rect frame{4, 3, w - 9, h - 8};
        const double k = state == kLit ? 1.15 : state == kPressed ? 0.75 : 1.0;
        canvas::PaintPixels(panel.get(), {0, 0, w, h}, [&](int x, int y) {
          Rgb c;
          // Where OakFramePixel returns true its colour is used, for the frame; everywhere else
          // the sky is painted.
          if (ornaments::OakFramePixel(x - frame.x, y - frame.y, frame.w, frame.h, {8, 8, 8, 8}, 0x1A26E + row, c))
            return art::Scale(c, k);
          // Inside: a painted sky over the scene, darker towards the foot.
          const double t = (y - frame.y) / static_cast<double>(frame.h);
          // The sky reaches its lower colour at 62.5% of the frame's height (t × 1.6 = 1); row 0
          // uses its own pair of colours, reached at about 71%.
          Rgb sky = art::Mix(art::kSkyHigh, art::kSkyLow, std::min(1.0, t * 1.6));
          if (row == 0) sky = art::Mix(art::FromBytes(40, 24, 70), art::FromBytes(150, 110, 170), std::min(1.0, t * 1.4));
          return art::Scale(sky, k);
        });
        if (state != kPressed) {
          draw::RoundedRect(cr, frame.x + 2.5, frame.y + 3, frame.w, frame.h, 3);
          cairo_set_source_rgba(cr, 0.12, 0.07, 0.02, 0.45);
          cairo_fill(cr);
        }
        cairo_rectangle(cr, frame.x, frame.y, frame.w, frame.h);
        cairo_set_source_surface(cr, panel.get(), 0, 0);
        cairo_fill(cr);
        cairo_save(cr);
        // Clipping inside the 8-pixel border keeps the scene and the caption band off the frame;
        // the pressed shift comes after the clip, so the clip stays put.
        cairo_rectangle(cr, frame.x + 8, frame.y + 8, frame.w - 16, frame.h - 16);
        cairo_clip(cr);
        cairo_translate(cr, shift, shift);
        if (row == 0) {
          ArcadeScene(cr, w / 2.0, 82);
        } else {
          AdventureScene(cr, w / 2.0, 110);
          figures::Knight(cr, figures::kLord, w / 2.0 - 30, 150, 56);
        }
        // Caption band at the foot.
        cairo_rectangle(cr, 0, h - 54, w, 40);
        cairo_set_source_rgba(cr, 0.08, 0.05, 0.03, state == kLit ? 0.45 : 0.6);
        cairo_fill(cr);
        // Restoring drops the clip and the shift before the caption, which applies its own pressed
        // offset.
        cairo_restore(cr);
        const std::string caption = captions[row];
        double size = 20;
        while (SmallCapsWidth(caption, size) > frame.w - 26) size -= 0.5;
        // The size starts at 20 and shrinks in half steps until the caption is within frame.w -
        // 26, 144 pixels; there is no lower limit here.
        Caption(cr, caption, w / 2.0, h - 28, size, LookOf(static_cast<State>(state)));
        if (state == kLit) {
          cairo_rectangle(cr, frame.x + 5.5, frame.y + 5.5, frame.w - 11, frame.h - 11);
          art::SetSource(cr, art::kGoldGlint, 0.9);
          cairo_set_line_width(cr, 1.5);
          cairo_stroke(cr);
        }
      });
  return sheet;
}

void Caption(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Look look) {
  const double w = SmallCapsWidth(text, size);
  // Rounding the left edge puts the caption on whole pixels; a pressed caption moves 1 right and 1
  // down.
  const double x = std::round(cx - w / 2) + (look == Look::Pressed ? 1 : 0);
  const double y = baseline + (look == Look::Pressed ? 1 : 0);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  // The shadow copy, 1 right and 1 down, is stroked 2 wide and filled at 55% black; the new_path
  // calls matter because SmallCapsPath adds to any path already present.
  SmallCapsPath(cr, text, x + 1, y + 1, size);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_new_path(cr);
  SmallCapsPath(cr, text, x, y, size);
  art::SetSource(cr, art::kOutline);
  // The outline width is 10% of the size, kept within 1.3..2.0: size 16 gives 1.6, size 21 gives
  // 2.0.
  cairo_set_line_width(cr, std::clamp(size * 0.1, 1.3, 2.0));
  cairo_stroke_preserve(cr);
  // Small letters get plain gilding: the burnished bands would muddy them.
  cairo_pattern_t* gold = size >= 24 ? draw::GoldGradient(x, y - size * 0.7, x + size * 0.4, y + size * 0.05)
                                     : draw::Vertical(y - size * 0.7, y, art::kGoldGlint, art::kGold);
  if (look == Look::Lit) {
    cairo_pattern_destroy(gold);
    gold = draw::Vertical(y - size * 0.7, y, art::FromBytes(255, 252, 226), art::kGoldLight);
  }
  cairo_set_source(cr, gold);
  // The fill uses the path kept by stroke_preserve, so the gold covers the inner half of the
  // outline stroke.
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  cairo_restore(cr);
}

}  // namespace buttons
