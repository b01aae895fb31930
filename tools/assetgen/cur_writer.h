// Windows cursor files (.cur) with one 32 x 32 picture: an ICONDIR of type 2
// whose single entry carries the hotspot in its planes / bit-count fields,
// then a 40-byte BITMAPINFOHEADER (height 64: colour plus mask), the 32-bit
// BGRA colour bitmap bottom-up and the 1-bit AND mask bottom-up.
#pragma once

#include <cairo.h>

#include <string>

#include "file_out.h"

namespace cur {

constexpr int kSize = 32;

// Pixels with alpha of 128 or more become fully opaque in their own
// (unpremultiplied) colour; the rest become transparent black with their
// AND-mask bit set. `picture` must be 32 x 32.
fileout::Bytes Encode(cairo_surface_t* picture, int hotspot_x, int hotspot_y);

bool Write(const std::string& path, cairo_surface_t* picture, int hotspot_x, int hotspot_y);

}  // namespace cur
