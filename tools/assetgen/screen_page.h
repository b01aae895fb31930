// The page of the menu, Hall of Fame and story screens: parchment aged
// towards its edges, in a carved oak frame whose shadow falls on it, with
// gold bosses at the corners.
#pragma once

#include <cstdint>

#include "art.h"
#include "canvas.h"

namespace page {

constexpr int kWidth = 800, kHeight = 600;
// The frame's width on every side; the opening transition slides the outer
// 24 columns of each side in from the middle.
constexpr int kFrame = 24;

// A framed page; `gem` is the colour of the corner bosses' stones.
canvas::Surface Framed(std::uint32_t seed, art::Rgb gem);

// A title in gold leaf centred on cx, with a gilded rule under it.
void Title(cairo_t* cr, const char* text, double cx, double baseline, double size);

// A line of ink (italic) centred on cx.
void InkCaption(cairo_t* cr, const char* text, double cx, double baseline, double size = 15);

}  // namespace page
