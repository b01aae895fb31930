// The bonus items that lie on crystals: eight treasure classes rising in
// splendour (coins, a purse, a ring, a goblet, a necklace, a brooch, a
// chest, a crown), the poison bottle, the Cursed Amulet and the shield;
// and the sparkle of their glitter.
#pragma once

#include <cairo.h>

#include "art.h"

namespace items {

// Item class 1..11 (1..8 treasures, 9 poison, 10 Cursed Amulet, 11 shield)
// centred on (cx, cy) in a box about `size` pixels across; treasures are
// set with gems of `gem`.
void Item(cairo_t* cr, int item_class, art::Rgb gem, double cx, double cy, double size);

// A four-pointed sparkle of radius r (a star of light with a soft core).
void Sparkle(cairo_t* cr, double cx, double cy, double r, double strength);

// The glitter of phase 1..7 around an item centred on (cx, cy): nothing at
// phase 1, then sparkles that grow and brighten up to phase 7.
void Glitter(cairo_t* cr, double cx, double cy, double size, int phase);

}  // namespace items
