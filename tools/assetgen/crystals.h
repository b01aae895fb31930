// The crystals of the game, by colour code 1..7 (1 the multi-coloured
// prism, 2..7 the six colours of art::kCrystal). Every crystal is a cut gem
// with a flat-topped hexagonal outline; its table carries the colour's own
// engraved symbol (art direction: star, circle, triangle, square, diamond,
// cross, crescent), so no two colours look alike without colour vision.
#pragma once

#include <cairo.h>

#include "art.h"

namespace crystals {

// The body colour of a crystal; the prism (code 1) is a pale white-gold.
art::Rgb Body(int code);

// Whether the symbol on this colour is drawn light (on dark crystals) or dark.
bool LightSymbol(int code);

// The symbol of `code` as a path centred on (cx, cy), `size` its radius.
void SymbolPath(cairo_t* cr, int code, double cx, double cy, double size);

// Engraves the symbol: a cut in `ink` with a lit lower-right lip.
void Symbol(cairo_t* cr, int code, double cx, double cy, double size, double alpha = 1.0);

// How a gem is lit: 0 normal; flash > 0 turns it white-hot (1 fully).
struct Light {
  double flash = 0;
  double dim = 0;  // 0..1: towards `dim_to` (fading in)
  art::Rgb dim_to{0, 0, 0};
  bool engraved = true;  // false: no symbol (too small to read, as on a 16 px icon)
};

// A gem centred on (cx, cy): rx is the distance to its left and right
// points, ry half its height (flat top and bottom).
void Gem(cairo_t* cr, int code, double cx, double cy, double rx, double ry, const Light& light = {});

// The outline of such a gem.
void GemPath(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace crystals
