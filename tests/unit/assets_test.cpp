// The generated pictures, fonts and pointers, read back from the build's
// program folder (bin/images) and embedded folder (generated/embedded):
// sizes and grids, key colours, the pieces that must fit the screens they
// are copied onto, dialogs composed from their pieces, and the font sheets
// against their width files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_build.h"
#include "gfx/bmp_file.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "platform/cursor_file.h"
#include "screens/story_text.h"
#include "support/bmp_fixture.h"

namespace {

std::string Bin() {
  const char* bin = std::getenv("BRIVALE_BIN");
  return bin ? bin : "bin";
}
std::string Image(const std::string& file) { return Bin() + "/images/" + file; }
std::string Embedded(const std::string& file) { return Bin() + "/../generated/embedded/" + file; }

Surface Load(const std::string& path) {
  Surface s;
  EXPECT_TRUE(Load_Bmp_File(path, s)) << path;
  return s;
}

int Distance(Pixel a, Pixel b) {
  return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

enum class Key { Magenta, White };
Pixel KeyPixel(Key k) { return k == Key::Magenta ? kMagenta : kWhite; }

struct Cell {
  int x, y, w, h;
};
Cell CellOf(const Surface& s, int columns, int rows, int n) {
  const int w = s.Width() / columns, h = s.Height() / rows;
  return {((n - 1) % columns) * w, ((n - 1) / columns) * h, w, h};
}

bool HasInk(const Surface& s, Cell c, Pixel key) {
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x)
      if (s.At(x, y) != key) return true;
  return false;
}

// --- Sprite sheets -------------------------------------------------------------

struct SheetCase {
  const char* file;
  int columns, rows;
  Key key;
  bool opaque;           // copied whole (key pixels would show)
  int cell_w, cell_h;    // bound by the game; 0: free
  int max_w, max_h;      // where the picture must fit; 0: no limit
  std::vector<int> blank;  // unused cells, left as key
};

const std::vector<SheetCase>& Sheets() {
  static const std::vector<SheetCase> cases = {
      {"cellsbig.bmp", 7, 30, Key::Magenta, false, 40, 34, 0, 0, {205, 206, 207, 208, 209, 210}},
      {"cellssm.bmp", 7, 9, Key::Magenta, false, 22, 18, 0, 0, {}},
      {"crystalb.bmp", 8, 1, Key::Magenta, false, 0, 0, 85, 86, {}},
      {"knights.bmp", 3, 1, Key::Magenta, false, 0, 0, 35, 36, {}},
      {"lvlprani.bmp", 7, 3, Key::White, true, 0, 0, 38, 37, {}},
      {"diffball.bmp", 3, 1, Key::Magenta, false, 0, 0, 0, 19, {}},
      {"replaymk.bmp", 2, 1, Key::Magenta, false, 14, 14, 0, 0, {}},
      {"inhelp.bmp", 4, 1, Key::Magenta, false, 323, 151, 0, 0, {}},
      {"progrtra.bmp", 6, 5, Key::White, true, 20, 20, 0, 0, {}},
      {"headers.bmp", 1, 13, Key::Magenta, false, 0, 0, 380 - 32 - 28, 0, {13}},
      {"cauldrop.bmp", 2, 5, Key::White, true, 113, 42, 0, 0, {}},
      {"scrbull.bmp", 2, 1, Key::Magenta, false, 0, 0, 0, 32, {}},
      {"frmbtn.bmp", 3, 16, Key::White, false, 139, 50, 0, 0, {7, 8, 9, 13, 14, 15, 31, 32, 33, 34, 35, 36}},
      {"frmbtn2.bmp", 3, 5, Key::White, false, 186, 50, 0, 0, {7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"mnubtn.bmp", 3, 7, Key::White, false, 189, 53, 0, 0, {16, 17, 18, 19, 20, 21}},
      {"mnubtn2.bmp", 3, 2, Key::White, false, 179, 207, 0, 0, {}},
      {"gamebtn.bmp", 3, 4, Key::White, false, 87, 37, 0, 0, {}},
      {"hofbtn.bmp", 3, 4, Key::White, false, 139, 50, 0, 0, {}},
      {"watchspd.bmp", 3, 4, Key::White, false, 43, 37, 0, 0, {}},
      {"watchbtn.bmp", 3, 4, Key::White, false, 58, 37, 0, 0, {}},
      {"storybtn.bmp", 3, 2, Key::White, false, 142, 53, 0, 0, {}},
      {"progrbtn.bmp", 3, 6, Key::White, false, 142, 53, 0, 0, {}},
      {"progbtn2.bmp", 3, 2, Key::White, false, 97, 53, 0, 0, {}},
  };
  return cases;
}

TEST(AssetsTest, SpriteSheetsHaveTheirGridsCellsAndKeys) {
  for (const SheetCase& c : Sheets()) {
    SCOPED_TRACE(c.file);
    const Surface s = Load(Image(c.file));
    ASSERT_FALSE(s.Empty());
    EXPECT_EQ(s.Width() % c.columns, 0);
    EXPECT_EQ(s.Height() % c.rows, 0);
    const int cw = s.Width() / c.columns, ch = s.Height() / c.rows;
    if (c.cell_w) {
      EXPECT_EQ(cw, c.cell_w);
      EXPECT_EQ(ch, c.cell_h);
    }
    if (c.max_w) EXPECT_LE(cw, c.max_w);
    if (c.max_h) EXPECT_LE(ch, c.max_h);
    const Pixel key = KeyPixel(c.key);
    // Hard edges: a pixel is the key or clearly not it (no fringe mixed
    // towards the key); a sheet copied whole holds no key at all.
    const int margin = c.key == Key::Magenta ? 60 : 24;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) {
        const Pixel p = s.At(x, y);
        if (c.opaque) ASSERT_NE(p, key) << "key colour at " << x << ", " << y;
        else if (p != key) ASSERT_GE(Distance(p, key), margin) << "fringe at " << x << ", " << y;
      }
    for (int n = 1; n <= c.columns * c.rows; ++n) {
      const bool blank = std::find(c.blank.begin(), c.blank.end(), n) != c.blank.end();
      EXPECT_EQ(HasInk(s, CellOf(s, c.columns, c.rows, n), key), !blank) << "cell " << n;
    }
  }
}

TEST(AssetsTest, PlainPicturesHaveTheirSizes) {
  struct Case {
    const char* path;
    int w, h;
    bool at_least;  // the size is a minimum
  } cases[] = {
      {"bg.bmp", 198, 72, false},      {"welldone.bmp", 283, 48, false}, {"gfailed.bmp", 200, 149, true},
      {"goldglit.bmp", 234, 52, true}, {"trcolor.bmp", 238, 238, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Surface s = Load(Image(c.path));
    if (c.at_least) {
      EXPECT_GE(s.Width(), c.w);
      EXPECT_GE(s.Height(), c.h);
    } else {
      EXPECT_EQ(s.Width(), c.w);
      EXPECT_EQ(s.Height(), c.h);
    }
  }
  // The fill picture is nothing but the key; the level-complete sign holds
  // neither key, so its blend skips nothing whichever key it is given.
  const Surface fill = Load(Image("trcolor.bmp"));
  for (int y = 0; y < fill.Height(); ++y)
    for (int x = 0; x < fill.Width(); ++x) ASSERT_EQ(fill.At(x, y), kMagenta);
  const Surface sign = Load(Image("welldone.bmp"));
  for (int y = 0; y < sign.Height(); ++y)
    for (int x = 0; x < sign.Width(); ++x) ASSERT_TRUE(sign.At(x, y) != kMagenta && sign.At(x, y) != kWhite);
  // The sparkle source: opacity in grey above, each sparkle in the top-left
  // corner of its 26-pixel slot, dark outside it.
  const Surface glitter = Load(Image("goldglit.bmp"));
  const int sizes[9] = {8, 10, 14, 14, 16, 18, 22, 24, 26};
  for (int slot = 0; slot < 9; ++slot) {
    const int x0 = 26 * slot, c = sizes[slot] / 2;
    EXPECT_GT(Blue(glitter.At(x0 + c, c)), 200) << "slot " << slot;
    const Pixel centre = glitter.At(x0 + c, c);
    EXPECT_TRUE(Red(centre) == Green(centre) && Green(centre) == Blue(centre));
    if (sizes[slot] < 26) EXPECT_EQ(Blue(glitter.At(x0 + sizes[slot], sizes[slot])), 0) << "slot " << slot;
  }
}

TEST(AssetsTest, MapCellsShareOneHexagonSoEachCoversTheLast) {
  const Surface s = Load(Image("cellsbig.bmp"));
  const Cell first = CellOf(s, 7, 30, 8);
  for (int n = 1; n <= 201; ++n) {
    if (n >= 190 && n <= 196) continue;  // lock marks are drawn over a cell
    const Cell c = CellOf(s, 7, 30, n);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(s.At(c.x + x, c.y + y) == kMagenta, s.At(first.x + x, first.y + y) == kMagenta)
            << "cell " << n << " at " << x << ", " << y;
  }
}

TEST(AssetsTest, CrystalBallsStandOnTheKeySoTheWellShowsThrough) {
  const Surface s = Load(Image("crystalb.bmp"));
  ASSERT_EQ(s.Width(), 8 * 80);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("cell " + std::to_string(n));
    const Cell c = CellOf(s, 8, 1, n);
    // The corners and the sides beside the orb are the key; the orb is not.
    for (const auto& [x, y] : {std::pair{0, 0}, {c.w - 1, 0}, {0, c.h - 1}, {c.w - 1, c.h - 1}, {2, 36}, {77, 36}})
      EXPECT_EQ(s.At(c.x + x, c.y + y), kMagenta) << x << ", " << y;
    EXPECT_NE(s.At(c.x + 40, c.y + 36), kMagenta);
    EXPECT_NE(s.At(c.x + 40, c.y + 70), kMagenta) << "the stand";
    // The rim next to the key is the ball's own dark edge, with nothing of
    // the key's pink mixed in.
    for (int y = 1; y < c.h - 1; ++y)
      for (int x = 1; x < c.w - 1; ++x) {
        const Pixel p = s.At(c.x + x, c.y + y);
        if (p == kMagenta) continue;
        const bool rim = s.At(c.x + x - 1, c.y + y) == kMagenta || s.At(c.x + x + 1, c.y + y) == kMagenta ||
                         s.At(c.x + x, c.y + y - 1) == kMagenta || s.At(c.x + x, c.y + y + 1) == kMagenta;
        if (rim) ASSERT_LT((Red(p) + Blue(p)) / 2 - Green(p), 100) << "pink rim at " << x << ", " << y;
      }
  }
}

// --- Embedded pictures -----------------------------------------------------------

// The screens' pictures fill the 800 x 600 stage and the second game
// background covers the map area (24, 22, 623 x 467) exactly; the window icon
// is made 64 x 64. The misc atlas reaches at least as far as its last piece
// (the curtain column 573, the hint pictures down to row 736); a help picture
// keeps clear of the book's frame and buttons, the version label of the
// window's right edge.
TEST(AssetsTest, EmbeddedPicturesHaveTheirSizes) {
  enum Fit { kExactly, kAtLeast, kAtMost };
  struct Case {
    const char* file;
    int w, h;
    Fit fit;
  } cases[] = {
      {"menu.bmp", 800, 600, kExactly},   {"game.bmp", 800, 600, kExactly},  {"hof.bmp", 800, 600, kExactly},
      {"progress.bmp", 800, 600, kExactly}, {"story.bmp", 800, 600, kExactly}, {"game2.bmp", 623, 467, kExactly},
      {"icon.bmp", 64, 64, kExactly},     {"misc.bmp", 574, 737, kAtLeast},  {"help1.bmp", 522, 318, kAtMost},
      {"help2.bmp", 522, 318, kAtMost},   {"help3.bmp", 522, 318, kAtMost},  {"help4.bmp", 522, 318, kAtMost},
      {"help5.bmp", 522, 318, kAtMost},   {"help6.bmp", 522, 318, kAtMost},  {"help7.bmp", 522, 318, kAtMost},
      {"help8.bmp", 522, 318, kAtMost},   {"version.bmp", 114, 20, kAtMost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Surface s = Load(Embedded(c.file));
    ASSERT_FALSE(s.Empty());
    switch (c.fit) {
      case kExactly:
        EXPECT_EQ(s.Width(), c.w);
        EXPECT_EQ(s.Height(), c.h);
        break;
      case kAtLeast:
        EXPECT_GE(s.Width(), c.w);
        EXPECT_GE(s.Height(), c.h);
        break;
      case kAtMost:
        EXPECT_LE(s.Width(), c.w);
        EXPECT_LE(s.Height(), c.h);
        break;
    }
  }
}

// Every rectangle the game copies out of the misc picture lies inside it and
// holds a picture (not one flat colour).
TEST(AssetsTest, MiscPictureCoversEveryRectangleTheGameCopies) {
  struct Region {
    const char* what;
    int x, y, w, h;
  } regions[] = {
      {"milestone 36", 0, 0, 272, 272},       {"milestone 29", 273, 121, 110, 93},
      {"milestone 1", 273, 215, 50, 44},      {"milestone 8", 402, 0, 40, 71},
      {"milestone 15", 384, 121, 43, 72},     {"no-clock sign", 384, 194, 30, 19},
      {"decoration", 324, 215, 99, 92},       {"milestone 22", 342, 308, 87, 100},
      {"slider track", 342, 409, 188, 34},    {"left edge", 442, 0, 32, 404},
      {"right edge", 475, 0, 28, 404},        {"top-left corner", 504, 0, 54, 51},
      {"top-right corner", 504, 52, 54, 51},  {"bottom-left corner", 504, 104, 54, 51},
      {"bottom-right corner", 504, 156, 54, 51}, {"check box", 504, 208, 31, 31},
      {"check box checked", 536, 208, 31, 31}, {"check box lit", 504, 240, 31, 31},
      {"check box checked lit", 536, 240, 31, 31}, {"1 life", 504, 272, 53, 28},
      {"2 lives", 504, 301, 53, 28},          {"3 lives", 504, 330, 53, 28},
      {"header level won", 0, 273, 320, 58},  {"header continue", 0, 332, 304, 49},
      {"header completed", 0, 382, 341, 62},  {"text field 151", 268, 445, 151, 32},
      {"header game over", 0, 471, 218, 51},  {"text field 354", 219, 489, 354, 32},
      {"header new game", 0, 522, 343, 44},   {"header retry", 344, 522, 223, 38},
      {"top edge", 0, 571, 561, 32},          {"bottom edge", 0, 604, 561, 28},
      {"curtain column", 573, 0, 1, 600},     {"next level label", 0, 632, 116, 32},
      {"hint 4 picture", 171, 632, 120, 82},  {"hint 7 picture", 292, 632, 91, 80},
      {"loading word", 383, 632, 128, 34},    {"indicator 0", 512, 632, 16, 7},
      {"indicator 1", 512, 640, 16, 7},       {"indicator 2", 512, 648, 16, 7},
      {"hint 26 picture", 0, 665, 56, 72},    {"hint 27 picture", 57, 665, 56, 72},
      {"hint 25 picture", 114, 665, 56, 72},  {"close button", 383, 667, 62, 29},
      {"close button lit", 445, 667, 62, 29}, {"close button pressed", 507, 667, 62, 29},
  };
  const Surface misc = Load(Embedded("misc.bmp"));
  for (const Region& r : regions) {
    SCOPED_TRACE(r.what);
    ASSERT_LE(r.x + r.w, misc.Width());
    ASSERT_LE(r.y + r.h, misc.Height());
    bool varied = false;
    for (int y = r.y; y < r.y + r.h && !varied; ++y)
      for (int x = r.x; x < r.x + r.w && !varied; ++x) varied = misc.At(x, y) != misc.At(r.x, r.y);
    EXPECT_TRUE(varied);
  }
}

// Pictures copied opaque onto a screen carry that screen's own pixels where
// they do not draw, so they sit on it without a seam.
TEST(AssetsTest, OpaquePiecesFitThePlacesTheyAreCopiedTo) {
  const Surface game = Load(Embedded("game.bmp"));
  const Surface game2 = Load(Embedded("game2.bmp"));
  const Surface progress = Load(Embedded("progress.bmp"));
  const Surface misc = Load(Embedded("misc.bmp"));
  const Surface cauldron = Load(Image("cauldrop.bmp"));
  const Surface decorations = Load(Image("lvlprani.bmp"));
  const Surface markers = Load(Image("progrtra.bmp"));

  auto same = [](const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (a.At(ax + x, ay + y) != b.At(bx + x, by + y)) return false;
    return true;
  };
  // The game screen shows the Cauldron's last (calm) picture.
  EXPECT_TRUE(same(cauldron, 113, 168, game, 459, 482, 113, 42));
  // The second map background agrees with the first where the Cauldron
  // reaches into the map area (rows 482..488).
  EXPECT_TRUE(same(game2, 459 - 24, 482 - 22, game, 459, 482, 113, 7));
  // One clean copy of well 2 serves wells 1..3.
  EXPECT_TRUE(same(game, 671, 65, game, 671, 187, 90, 90));
  EXPECT_TRUE(same(game, 671, 309, game, 671, 187, 90, 90));
  // The decorations rest (phase 1) as the map itself.
  EXPECT_TRUE(same(decorations, 0, 0, progress, 413, 169, 36, 36));
  EXPECT_TRUE(same(decorations, 0, 36, progress, 548, 332, 36, 36));
  EXPECT_TRUE(same(decorations, 0, 72, progress, 316, 384, 36, 36));

  // Markers and pieces of the misc picture: their corners are the map's.
  struct Placed {
    const char* what;
    const Surface* sheet;
    int sx, sy, w, h, x, y;
  } placed[] = {
      {"marker of level 2", &markers, 0, 0, 20, 20, 282, 163},
      {"marker of level 35", &markers, 100, 80, 20, 20, 286, 248},
      {"milestone 1", &misc, 273, 215, 50, 44, 232, 175},
      {"milestone 8", &misc, 402, 0, 40, 71, 462, 134},
      {"milestone 15", &misc, 384, 121, 43, 72, 603, 293},
      {"milestone 22", &misc, 342, 308, 87, 100, 357, 404},
      {"milestone 29", &misc, 273, 121, 110, 93, 116, 277},
      {"milestone 36", &misc, 0, 0, 272, 272, 264, 165},
      {"decoration", &misc, 324, 215, 99, 92, 635, 353},
      {"header level won", &misc, 0, 273, 320, 58, 238, 58},
      {"header new game", &misc, 0, 522, 343, 44, 227, 59},
      {"next level label", &misc, 0, 632, 116, 32, 331, 508},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.what);
    const int xs[2] = {0, p.w - 1}, ys[2] = {0, p.h - 1};
    for (int x : xs)
      for (int y : ys) EXPECT_EQ(p.sheet->At(p.sx + x, p.sy + y), progress.At(p.x + x, p.y + y)) << x << ", " << y;
  }
  // The no-clock sign sits on the clock's panel of the game screen.
  EXPECT_EQ(misc.At(384, 194), game.At(200, 539));
  EXPECT_EQ(misc.At(384 + 29, 194 + 18), game.At(229, 557));
}

// --- Dialog windows ----------------------------------------------------------------

// A dialog composed from the generated tile, edges and corners shows nothing
// but parchment inside its frame (from 32 pixels in on the left and top to 29
// in on the right and bottom): every pixel there, the corners' included, lies
// within the colours of the tile itself, give or take a few steps of the
// paper's grain. A corner that shades or greys its inside shows as a patch
// the edges next to it do not have.
TEST(AssetsTest, DialogsShowOnlyParchmentInsideTheirFrame) {
  ASSERT_TRUE(Resources.BgTile.CreateFromFile(Image("bg.bmp")));
  ASSERT_TRUE(MiscBitmap.CreateFromFile(Embedded("misc.bmp")));
  const Surface& tile = Resources.BgTile.Picture();
  std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
  auto channels = [](Pixel p) { return std::array<int, 3>{Red(p), Green(p), Blue(p)}; };
  for (int y = 0; y < tile.Height(); ++y)
    for (int x = 0; x < tile.Width(); ++x) {
      const auto c = channels(tile.At(x, y));
      for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], c[i]), high[i] = std::max(high[i], c[i]);
    }
  constexpr int kGrain = 4;
  // The catalogue's sizes, a dialog wider and higher than one edge piece,
  // and the smallest, all corners.
  const std::pair<int, int> sizes[] = {{380, 260}, {400, 230}, {420, 260}, {430, 552}, {440, 476},
                                       {470, 450}, {630, 490}, {700, 600}, {108, 102}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    int x = 0, y = 0;
    Build_Dialog(0, w, h, true, x, y);
    const Surface& dialog = Resources.DialogSurfaces[0].Picture();
    ASSERT_EQ(dialog.Width(), w);
    int stray = 0;
    std::string first;
    for (int py = 32; py < h - 28; ++py)
      for (int px = 32; px < w - 28; ++px) {
        const auto c = channels(dialog.At(px, py));
        bool inside = true;
        for (int i = 0; i < 3; ++i) inside = inside && c[i] >= low[i] - kGrain && c[i] <= high[i] + kGrain;
        if (inside) continue;
        if (stray++ == 0)
          first = std::to_string(px) + ", " + std::to_string(py) + ": " + std::to_string(c[0]) + " " +
                  std::to_string(c[1]) + " " + std::to_string(c[2]);
      }
    EXPECT_EQ(stray, 0) << "first at " << first << "; the tile's colours run from " << low[0] << " " << low[1]
                        << " " << low[2] << " to " << high[0] << " " << high[1] << " " << high[2];
  }
}

// --- Fonts ---------------------------------------------------------------------

struct FontCase {
  int font;
  int ink_top, ink_bottom;  // rows of the cell the used characters must keep to
  const char* used;          // the characters whose ink is bound
};

class FontSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts = FontsState{};
    Load_Fonts(Bin() + "/images", nullptr);
  }
  void TearDown() override { Fonts = FontsState{}; }
};

TEST_F(FontSheetsTest, EveryGlyphSitsCentredInItsCellWithinItsRows) {
  const FontCase cases[] = {
      {0, 0, 22, "0123456789:;<"},         // points lost: within the 23-row pop-up
      {1, 0, 20, "0123456789:;"},          // score, clock and level number: clear of the lives picture
      {2, 0, 15, "0123456789"},            // stock numbers, top-right of a well
      {3, 6, 26, "0123456789,pKnightSplitBarontoLord"},  // pop-ups drawn 6 rows up
      {4, 7, 24, nullptr},                 // the story shows rows 7..24 only; Hall of Fame rows need 0..4 empty
      {5, 6, 25, nullptr},                 // "Welcome" and the name above the menu's button
      {6, 0, 9, "0123456789"},             // knights on a castle: the cell's last ten rows
      {7, 0, 14, "0123456789:"},           // knights panel, rows 546..560
      {8, 0, 22, "0123456789:;"},          // the Cauldron's cost
      {9, 0, 40, nullptr},
      {10, 0, 14, "0123456789"},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font));
    const FontFile& f = Font_Table(c.font);
    const Surface s = Load(Image(f.sheet));
    ASSERT_FALSE(s.Empty());
    EXPECT_EQ(s.Width() % f.columns, 0);
    EXPECT_EQ(s.Height() % f.rows, 0);
    const int cells = f.columns * f.rows;
    for (int cell = 1; cell <= cells; ++cell) {
      const Cell box = CellOf(s, f.columns, f.rows, cell);
      const int w = Fonts.FontWidths[std::size_t(c.font)][std::size_t(cell)];
      const bool in_set = f.text ? (cell >= 2 && Font_Cell(static_cast<unsigned char>(cell + 31), c.font) == cell) ||
                                       (cell >= 97 && cell <= 102)
                                 : cell <= 10;
      int left = box.w, right = -1, top = box.h, bottom = -1;
      for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x)
          if (s.At(box.x + x, box.y + y) != kMagenta) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      if (in_set) EXPECT_GE(right, 0) << "no glyph in cell " << cell;
      if (f.text && !in_set && cell != 1) EXPECT_LT(right, 0) << "ink in unused cell " << cell;
      if (right < 0) continue;
      // The visible part (w wide) starts floor((cell width - w) / 2) in.
      const int l = (box.w - w) / 2;
      EXPECT_GE(left, l) << "cell " << cell;
      EXPECT_LE(right, l + w - 1) << "cell " << cell;
      bool bound = c.used == nullptr;
      for (const char* p = c.used ? c.used : ""; *p; ++p) bound |= Font_Cell(static_cast<unsigned char>(*p), c.font) == cell;
      if (!bound) continue;
      EXPECT_GE(top, c.ink_top) << "cell " << cell;
      EXPECT_LE(bottom, c.ink_bottom) << "cell " << cell;
    }
  }
}

TEST_F(FontSheetsTest, SharedWidthFilesFitBothSheets) {
  // font6 is font2's letters with a one-pixel outline; font10 font1's with
  // a one-pixel shadow; fonts 8 and 10 the shapes of fonts 0 and 7.
  struct Pair {
    int a, b, extra;
  } pairs[] = {{4, 5, 2}, {3, 9, 1}, {0, 8, 0}, {7, 10, 0}};
  for (const Pair& p : pairs)
    for (int cell = 1; cell <= 10; ++cell)
      EXPECT_EQ(Fonts.FontWidths[std::size_t(p.b)][std::size_t(cell)],
                Fonts.FontWidths[std::size_t(p.a)][std::size_t(cell)] + p.extra)
          << "fonts " << p.a << ", " << p.b << " cell " << cell;
  // Sanity of the texts the game writes: the menu's greeting and a score.
  EXPECT_GT(Text_Width("Welcome", 5), 40);
  EXPECT_LT(Text_Width("Welcome", 5), 200);
  EXPECT_EQ(Text_Width("12;345", 1), 5 * Fonts.FontWidths[1][1] + Fonts.FontWidths[1][12]);
}

TEST_F(FontSheetsTest, EveryStoryLineFitsTheDissolveBand) {
  // The dissolve's band is the line's width plus 4, at most 501 columns,
  // centred on the screen: every line then stays clear of the gem borders.
  for (int i = 1; i <= kStoryLineCount; ++i) {
    const StoryLine& line = StoryLines[std::size_t(i)];
    const int w = Text_Width(line.text, kStoryFont);
    EXPECT_GT(w, 0) << line.text;
    EXPECT_LE(w + 4, 501) << line.text;
  }
}

TEST(AssetsTest, WidthFilesHoldAtMost112WholeNumbers) {
  for (const char* file : {"font1.ini", "font2.ini", "font3.ini", "font4.ini", "font5.ini", "font7.ini", "font8.ini"}) {
    SCOPED_TRACE(file);
    std::ifstream in(Image(file));
    ASSERT_TRUE(in);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    for (char& ch : text)
      if (ch == ',' || ch == '\r') ch = '\n';
    std::istringstream values(text);
    int count = 0;
    for (std::string v; std::getline(values, v);) {
      if (v.empty()) continue;
      EXPECT_EQ(v.find_first_not_of("0123456789"), std::string::npos) << v;
      ++count;
    }
    EXPECT_GE(count, 10);
    EXPECT_LE(count, 112);
  }
}

// --- Pointers ------------------------------------------------------------------

TEST(AssetsTest, BothPointerSetsLoad) {
  for (const char* file : {"pointer1.cur", "hourgla1.cur", "ibeam1.cur", "pointer2.cur", "hourgla2.cur", "ibeam2.cur"}) {
    SCOPED_TRACE(file);
    CursorImage c;
    ASSERT_TRUE(Load_Cursor_File(Image(file), c));
    EXPECT_EQ(c.picture.Width(), 32);
    EXPECT_EQ(c.picture.Height(), 32);
    if (std::string(file).rfind("pointer", 0) == 0) {
      // The game draws its own arrow at the mouse position minus (4, 2).
      EXPECT_EQ(c.HotspotX, 4);
      EXPECT_EQ(c.HotspotY, 2);
    }
  }
}

// --- Reproducible builds ----------------------------------------------------------

#ifdef BRIVALE_ASSETGEN
TEST(AssetsTest, GeneratingAgainGivesTheSameBytes) {
  TempFolder out;
  const std::string command = std::string(BRIVALE_ASSETGEN) + " --assets " + BRIVALE_ASSETS + " --images " +
                              out.Path() + "/bin/images --embedded " + out.Path() + "/embedded --contact " +
                              out.Path() + "/contact.png --icons " + out.Path() + "/icons > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  int compared = 0;
  for (const auto& [mine, theirs] :
       {std::pair{out.Path() + "/bin/images", Bin() + "/images"}, std::pair{out.Path() + "/embedded", Embedded("")},
        std::pair{out.Path() + "/icons", Bin() + "/../generated/icons"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(mine)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".bmp" && ext != ".ini" && ext != ".cur" && ext != ".png") continue;
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(bytes(entry.path().string()), bytes(theirs + "/" + name)) << name;
      ++compared;
    }
  }
  EXPECT_GT(compared, 60);
}
#endif

}  // namespace
