// What the end-to-end tests share besides the X session: the build folder
// they run from and the pictures they compare the screenshots with.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/bmp_file.h"
#include "gfx/surface.h"

// The build folder (BRIVALE_BUILD_DIR, set by the test registration).
inline std::string Build_Folder() {
  const char* b = std::getenv("BRIVALE_BUILD_DIR");
  return b ? b : ".";
}

// A BMP picture of the build; empty when it cannot be read.
inline Surface Load_Picture(const std::string& path) {
  Surface s;
  if (!Load_Bmp_File(path, s)) return Surface();
  return s;
}

// The w x h area of a screenshot at (x, y) equals the source's at (sx, sy).
inline bool Same_Area(const Surface& shot, int x, int y, const Surface& source, int sx, int sy, int w, int h) {
  if (shot.Width() < x + w || shot.Height() < y + h || source.Width() < sx + w || source.Height() < sy + h)
    return false;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (shot.At(x + px, y + py) != source.At(sx + px, sy + py)) return false;
  return true;
}

// The whole of a text file the program wrote; empty when there is none.
inline std::string Read_Text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
