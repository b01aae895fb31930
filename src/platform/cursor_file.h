// Cursor files (.cur): one 32-bit picture with a hotspot. The reader never
// crashes on a bad file; it reports failure instead.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/surface.h"

struct CursorImage {
  Surface picture;                   // XRGB; transparent pixels are black
  std::vector<std::uint8_t> opaque;  // 1 where the pointer is drawn, row by row
  int HotspotX = 0, HotspotY = 0;
  bool Empty() const { return picture.Empty(); }
};

bool Read_Cursor(std::span<const std::uint8_t> bytes, CursorImage& out);
bool Load_Cursor_File(const std::string& path, CursorImage& out);
