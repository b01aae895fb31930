// 24-bit uncompressed Windows BMP files: a 14-byte file header, a 40-byte
// BITMAPINFOHEADER, then the rows bottom-up in B, G, R order, each padded to
// a multiple of 4 bytes.
#pragma once

#include <cairo.h>

#include <string>

#include "file_out.h"

namespace bmp {

// The picture as it shows over black: translucent pixels are darkened by
// their alpha (Cairo keeps premultiplied colours), transparent ones are black.
fileout::Bytes Encode24(cairo_surface_t* picture);

bool Write24(const std::string& path, cairo_surface_t* picture);

}  // namespace bmp
