// What the end-to-end tests share besides the X session: the build folder
// they run from, the pictures they compare the screenshots with and the
// checks they make on them, the player's data folder, and the screenshots
// they keep.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/bmp_file.h"
#include "gfx/surface.h"
#include "support/bmp_fixture.h"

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

// Pixels of the w x h area at (x, y) where two pictures differ.
inline int Differing(const Surface& a, const Surface& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

// The window shows the picture from edge to edge (an opening curtain is over).
inline bool Shows_Whole(const Surface& shot, const Surface& picture) {
  return shot.Width() == 800 && shot.At(3, 300) == picture.At(3, 300) && shot.At(796, 300) == picture.At(796, 300);
}

// A piece of the misc picture, and where the window shows it.
struct MiscPiece {
  int source_x, source_y, width, height, x, y;
};
inline bool Shows_Piece(const Surface& shot, const Surface& misc, const MiscPiece& p) {
  return Same_Area(shot, p.x, p.y, misc, p.source_x, p.source_y, p.width, p.height);
}
// The headers of the progress map.
constexpr MiscPiece kContinueHeader{0, 332, 304, 49, 247, 60};
constexpr MiscPiece kLevelWonHeader{0, 273, 320, 58, 238, 58};
constexpr MiscPiece kRetryHeader{344, 522, 223, 38, 292, 66};
constexpr MiscPiece kNewGameHeader{0, 522, 343, 44, 227, 59};
constexpr MiscPiece kGameOverHeader{0, 471, 218, 51, 290, 59};

// A dialog's top-left corner piece stands at (x, y).
inline bool Dialog_Corner_At(const Surface& shot, const Surface& misc, int x, int y) {
  return Same_Area(shot, x, y, misc, 504, 0, 54, 51);
}

// The data folder of a program run with its home in `home`.
inline std::string Data_Folder_In(const TempFolder& home) { return home / "data/WENDRA/Brivale"; }

// Keeps a screenshot as e2e-shots/<name>.bmp in the build folder.
inline void Save_Shot(const Surface& shot, const std::string& name) {
  std::filesystem::create_directories(Build_Folder() + "/e2e-shots");
  Write_Bytes(Build_Folder() + "/e2e-shots/" + name + ".bmp", Encode_Bmp(shot));
}
