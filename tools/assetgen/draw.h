// Vector pieces of the house style shared by the picture generators: gold
// leaf, carved relief, lettering, gems and crystals. All follow the common
// light from the top left.
#pragma once

#include <cairo.h>

#include <functional>

#include "art.h"

namespace draw {

using PathFn = std::function<void(cairo_t*)>;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A regular hexagon; pointy-top when `pointy` is true, else flat-top.
void Hexagon(cairo_t* cr, double cx, double cy, double r, bool pointy);

// Burnished gold across the box (x0, y0)-(x1, y1): bright towards the light,
// a dark band past the middle, a glint near the far edge. Caller destroys it.
cairo_pattern_t* GoldGradient(double x0, double y0, double x1, double y1);

// A vertical gradient from `top` to `bottom` colours. Caller destroys it.
cairo_pattern_t* Vertical(double y0, double y1, art::Rgb top, art::Rgb bottom);

// Carved relief: the shape from `path` is drawn as a dark rim offset towards
// the shadow, a light rim offset towards the light, then filled with
// `source` on top. `depth` in pixels.
void Relief(cairo_t* cr, const PathFn& path, cairo_pattern_t* source, double depth,
            art::Rgb highlight, art::Rgb shadow, double highlight_alpha = 0.8, double shadow_alpha = 0.8);

struct TextStyle {
  art::Face face = art::Face::Text;
  double size = 20;
  double outline = 0;      // dark outline width in pixels (0: none)
  art::Rgb outline_colour = art::kOutline;
  double shadow = 0;       // drop shadow offset down-right (0: none)
  double shadow_alpha = 0.6;
  double tracking = 0;     // extra pixels between letters
  bool gold = true;        // gold leaf fill, else `ink`
  art::Rgb ink = art::kInk;
};

// The advance width of `text` as LetteredText draws it with `style`.
double TextWidth(cairo_t* cr, const char* text, const TextStyle& style);

// The box (x0, y0)-(x1, y1) the letters of `text` cover when LetteredText
// draws it at (x, baseline), outline and shadow left out.
struct Ink {
  double x0, y0, x1, y1;
};
Ink TextInk(cairo_t* cr, const char* text, double x, double baseline, const TextStyle& style);

// Draws `text` with its baseline at y, starting at x.
void LetteredText(cairo_t* cr, const char* text, double x, double baseline, const TextStyle& style);

// Draws `text` centred on cx.
void CentredText(cairo_t* cr, const char* text, double cx, double baseline, const TextStyle& style);

// A cut gem: a lozenge of facets in `colour`, outlined. `glow` in 0..1 adds
// an inner light and a halo (for lit indicator gems).
void Gem(cairo_t* cr, double cx, double cy, double rx, double ry, art::Rgb colour, double glow);

// A hexagonal crystal seen from above at a slight tilt: six bevelled facets
// around a table, outlined in the object outline colour.
void Crystal(cairo_t* cr, double cx, double cy, double r, art::Rgb colour);

// A round gold boss (rivet, knob), lit from the top left.
void Boss(cairo_t* cr, double cx, double cy, double r, art::Rgb dark, art::Rgb light);

}  // namespace draw
