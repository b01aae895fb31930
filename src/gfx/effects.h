// Per-pixel effects on 24-bit pixel surfaces: dimming the screen behind a
// dialog, and blending a keyed picture over another (glows, fading pictures).
#pragma once

#include "gfx/pictures.h"

// Scales every colour byte to 196/255 of its value (rounded, halves to even).
void Darken(cDIBSection& surface);
// Blends source over target (same size) with weight alpha 0..255, skipping
// the source's key-coloured pixels: magenta when magenta_key, else white.
void Blend_Keyed(const cDIBSection& source, cDIBSection& target, int alpha, bool magenta_key);
