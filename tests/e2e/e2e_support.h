// What the end-to-end tests share besides the X session: the build folder
// they run from, the pictures they compare the screenshots with and the
// checks they make on them, the player's data folder, and the screenshots
// they keep.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/surface.h"
#include "gfx/bmp_file.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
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

// Where a window of w x h shows the 800 x 600 picture: as large as fits with
// its aspect kept, centred.
inline Rect Picture_Area_In(int w, int h) {
  int pw = w, ph = int(std::int64_t(w) * 600 / 800);
  if (ph > h) ph = h, pw = int(std::int64_t(h) * 800 / 600);
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// The window (of any size, the picture scaled into it) shows the w x h area of
// `source` at (sx, sy) where the picture has it at (x, y). Each window pixel
// over the inner part of the area is compared with the source filtered at the
// point the pixel's centre stands for; the average difference per colour
// channel must stay within rounding.
inline bool Looks_Like(const Surface& shot, int x, int y, const Surface& source, int sx, int sy, int w, int h) {
  if (shot.Empty() || source.Width() < sx + w || source.Height() < sy + h) return false;
  Rect area = Picture_Area_In(shot.Width(), shot.Height());
  const double scale_x = double(area.w) / 800, scale_y = double(area.h) / 600;
  auto channel = [](Pixel p, int shift) { return double((p >> shift) & 255); };
  long long samples = 0;
  double difference = 0;
  for (int wy = area.y + int((y + 1) * scale_y); wy < area.y + int((y + h - 1) * scale_y); wy += 2)
    for (int wx = area.x + int((x + 1) * scale_x); wx < area.x + int((x + w - 1) * scale_x); wx += 2) {
      if (wx >= shot.Width() || wy >= shot.Height()) return false;
      double px = (wx - area.x + 0.5) / scale_x - 0.5 - x, py = (wy - area.y + 0.5) / scale_y - 0.5 - y;
      int x0 = std::clamp(int(std::floor(px)), 0, w - 1), y0 = std::clamp(int(std::floor(py)), 0, h - 1);
      int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
      double fx = std::clamp(px - x0, 0.0, 1.0), fy = std::clamp(py - y0, 0.0, 1.0);
      for (int shift : {0, 8, 16}) {
        double top = channel(source.At(sx + x0, sy + y0), shift) * (1 - fx) + channel(source.At(sx + x1, sy + y0), shift) * fx;
        double bottom =
            channel(source.At(sx + x0, sy + y1), shift) * (1 - fx) + channel(source.At(sx + x1, sy + y1), shift) * fx;
        difference += std::abs(top * (1 - fy) + bottom * fy - channel(shot.At(wx, wy), shift));
        ++samples;
      }
    }
  return samples > 0 && difference < double(samples) * 4;
}
// Where the window shows the picture's point (x, y).
inline void Window_Point(const Surface& shot, int x, int y, int& wx, int& wy) {
  Rect area = Picture_Area_In(shot.Width(), shot.Height());
  wx = area.x + int((x + 0.5) * area.w / 800), wy = area.y + int((y + 0.5) * area.h / 600);
}

// The game's bitmap fonts, read once from the build's images.
inline void Load_Game_Fonts() {
  static const bool loaded = (Load_Fonts(Build_Folder() + "/bin/images", nullptr), true);
  (void)loaded;
}

// The ink of a picture drawn over magenta (the transparent key of the fonts
// and sheets, so never a colour of theirs) stands in the shot at (x, y): every
// pixel that is not magenta shows alike. A picture without ink shows nowhere.
inline bool Shows_Ink(const Surface& shot, const Surface& ink, int x, int y) {
  if (x < 0 || y < 0 || shot.Width() < x + ink.Width() || shot.Height() < y + ink.Height()) return false;
  int drawn = 0;
  for (int py = 0; py < ink.Height(); ++py)
    for (int px = 0; px < ink.Width(); ++px) {
      if (ink.At(px, py) == kMagenta) continue;
      if (shot.At(x + px, y + py) != ink.At(px, py)) return false;
      ++drawn;
    }
  return drawn > 0;
}

// The text as the game draws it in the font with its left edge at x and the
// top of its cells at y.
inline bool Shows_Text(const Surface& shot, std::string_view text, int x, int y, int font) {
  Load_Game_Fonts();
  const cSpriteBitmaps& sheet = Fonts.Sheets[std::size_t(font)];
  Surface ink(Text_Width(text, font) + sheet.CellWidth(), sheet.CellHeight(), kMagenta);
  Draw_Text(text, 0, 0, ink, font);
  return Shows_Ink(shot, ink, x, y);
}

// The text a screenshot shows in the w x h area `area` of a picture, drawn by
// the game in `font` with its left edge at (x, y) over `clean` (the picture
// without the text), its characters among `alphabet`. Read one character at
// a time: the next is the one whose drawing is most like the shot over the
// width the text then covers, until the whole area matches. Nothing when the
// area shows anything else.
inline std::optional<std::string> Read_Drawn_Text(const Surface& shot, const Surface& clean, const Rect& area, int x,
                                                  int y, int font, std::string_view alphabet) {
  Load_Game_Fonts();
  if (shot.Width() < area.Right() || shot.Height() < area.Bottom()) return std::nullopt;
  auto drawn = [&](const std::string& text) {
    Surface s(area.w, area.h);
    Blit(s, 0, 0, clean, area.x, area.y, area.w, area.h);
    Draw_Text(text, x - area.x, y - area.y, s, font);
    return s;
  };
  // Pixels of the shot's area up to column `width` (all: -1) unlike the drawing.
  auto wrong = [&](const Surface& s, int width) {
    int n = 0;
    const int w = width < 0 ? area.w : std::min(width, area.w);
    for (int py = 0; py < area.h; ++py)
      for (int px = 0; px < w; ++px) n += shot.At(area.x + px, area.y + py) != s.At(px, py);
    return n;
  };
  std::string text;
  for (std::size_t length = 0; length < 40; ++length) {
    if (wrong(drawn(text), -1) == 0) return text;
    std::optional<char> best;
    int fewest = 1 << 30;
    for (char c : alphabet) {
      const std::string longer = text + c;
      const int n = wrong(drawn(longer), x - area.x + Text_Width(longer, font));
      if (n < fewest) fewest = n, best = c;
    }
    if (!best) return std::nullopt;
    text += *best;
  }
  return std::nullopt;
}

// The menu picture greeting a player as the menu draws it: "Welcome" in font 5
// centred on x 397 at y 286, the player's name (none: "") centred on x 399 at
// y 306.
inline Surface Menu_Greeting(const Surface& menu, std::string_view name) {
  Load_Game_Fonts();
  Surface greeting = menu;
  Draw_Text("Welcome", Centred_Text_Left("Welcome", 397, 5), 286, greeting, 5);
  Draw_Text(name, Centred_Text_Left(name, 399, 5), 306, greeting, 5);
  return greeting;
}
// The shot shows the greeting's name line, pixel for pixel, between the two
// large buttons (a wrong name, a name drawn elsewhere or none all differ).
inline bool Shows_Greeting(const Surface& shot, const Surface& greeting) {
  Load_Game_Fonts();
  return Same_Area(shot, 230, 306, greeting, 230, 306, 340, Fonts.Sheets[5].CellHeight());
}

// Places on the menu that the program draws over (buttons, greeting) are left out.
inline bool On_Menu_Overlay(int x, int y) {
  const Rect overlays[] = {{527, 413, 189, 53}, {441, 470, 189, 53}, {173, 470, 189, 53}, {92, 413, 189, 53},
                           {305, 342, 189, 53}, {49, 176, 179, 207}, {571, 176, 179, 207}, {250, 280, 300, 60}};
  for (const Rect& r : overlays)
    if (x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom()) return true;
  return false;
}

// Pixels (every second one each way) where the shot differs from the menu
// picture outside those places.
inline int Menu_Mismatches(const Surface& shot, const Surface& menu) {
  if (shot.Width() != 800 || shot.Height() != 600) return 1 << 30;
  int wrong = 0;
  for (int y = 0; y < 600; y += 2)
    for (int x = 0; x < 800; x += 2)
      if (!On_Menu_Overlay(x, y) && shot.At(x, y) != menu.At(x, y)) ++wrong;
  return wrong;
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
// Runs a brivale-sim script (written to <build>/<name>.sim, a name of the
// test's own); its output, stderr included.
inline std::string Run_Sim(const std::string& script, const std::string& name) {
  const std::string path = Build_Folder() + "/" + name + ".sim";
  std::ofstream(path) << script;
  std::string out;
  if (FILE* p = popen((Build_Folder() + "/bin/brivale-sim " + path + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

inline std::string Data_Folder_In(const TempFolder& home) { return home / "data/WENDRA/Brivale"; }

// Keeps a screenshot as e2e-shots/<name>.bmp in the build folder.
inline void Save_Shot(const Surface& shot, const std::string& name) {
  std::filesystem::create_directories(Build_Folder() + "/e2e-shots");
  Write_Bytes(Build_Folder() + "/e2e-shots/" + name + ".bmp", Encode_Bmp(shot));
}

// How many of the opaque pixels of a sheet cell, put at (x, y), the shot
// shows, counting only the pixels that `skip` does not rule out.
template <class Skip>
inline double Cell_Match(const Surface& shot, const cSpriteBitmaps& sheet, int cell, int x, int y, Skip skip) {
  int opaque = 0, same = 0;
  for (int py = 0; py < sheet.CellHeight(); ++py)
    for (int px = 0; px < sheet.CellWidth(); ++px) {
      int sx = sheet.CellX(cell) + px, sy = sheet.CellY(cell) + py;
      if (!sheet.Mask(sx, sy) || skip(x + px, y + py)) continue;
      if (x + px < 0 || y + py < 0 || x + px >= shot.Width() || y + py >= shot.Height()) continue;
      ++opaque;
      same += shot.At(x + px, y + py) == sheet.Image().At(sx, sy);
    }
  return opaque ? double(same) / opaque : 0;
}
