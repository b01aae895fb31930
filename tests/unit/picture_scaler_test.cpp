#include "platform/picture_scaler.h"

#include <gtest/gtest.h>

#include <random>

namespace {
struct WindowPixels {
  int w, h;
  std::vector<std::uint32_t> pixels;
  WindowPixels(int width, int height) : w(width), h(height), pixels(std::size_t(width) * std::size_t(height), 0x123456) {}
  std::uint32_t* Data() { return pixels.data(); }
  int Pitch() const { return w * 4; }
  std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

Surface Noise(int seed) {
  std::mt19937 random{std::uint32_t(seed)};
  Surface s(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) s.At(x, y) = Pixel(random() & 0xFFFFFF);
  return s;
}

struct Size {
  int w, h;
};
// Filtered sizes, the 1:1 copy and whole multiples (a window k times the
// picture, and a screen whose picture area happens to be one, with bars).
constexpr Size kWindows[] = {{800, 600},   {1024, 768},  {1920, 1080}, {1280, 1024}, {640, 480},
                             {1001, 700},  {1600, 1200}, {2400, 1800}, {1700, 1200}};
}  // namespace

TEST(PictureScaler, ThePictureFillsTheWindowWithItsAspectKept) {
  struct Case {
    Size window;
    Rect area;
  };
  for (Case c : {Case{{800, 600}, {0, 0, 800, 600}}, {{1024, 768}, {0, 0, 1024, 768}},
                 {{1920, 1080}, {240, 0, 1440, 1080}}, {{1280, 1024}, {0, 32, 1280, 960}},
                 {{640, 480}, {0, 0, 640, 480}}, {{1366, 768}, {171, 0, 1024, 768}}}) {
    PictureScaler scaler;
    scaler.Layout(c.window.w, c.window.h, 800, 600);
    EXPECT_EQ(scaler.Picture_Area(), c.area) << c.window.w << "x" << c.window.h;
  }
}

TEST(PictureScaler, AWindowOfThePicturesSizeIsAnExactCopyWithNoBars) {
  Surface picture = Noise(1);
  PictureScaler scaler;
  scaler.Layout(800, 600, 800, 600);
  ASSERT_TRUE(scaler.Identity());
  WindowPixels window(800, 600);
  scaler.Draw_Bars(window.Data(), window.Pitch());
  scaler.Draw(picture, scaler.Picture_Area(), window.Data(), window.Pitch());
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 800; x += 3) ASSERT_EQ(window.At(x, y), picture.At(x, y));
  EXPECT_EQ(scaler.Window_Area({10, 20, 5, 6}), (Rect{10, 20, 5, 6}));
}

// Redrawing only the window area a change reaches gives the same window as
// drawing everything again: nothing stale is left at the edges of a change.
TEST(PictureScaler, RedrawingTheChangedAreaMatchesAFullRedraw) {
  const Rect changes[] = {{0, 0, 1, 1}, {799, 599, 1, 1}, {123, 45, 17, 9}, {400, 0, 1, 600}, {0, 300, 800, 2}};
  for (Size size : kWindows) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    PictureScaler scaler;
    scaler.Layout(size.w, size.h, 800, 600);
    Surface picture = Noise(2);
    WindowPixels partial(size.w, size.h);
    scaler.Draw_Bars(partial.Data(), partial.Pitch());
    scaler.Draw(picture, scaler.Picture_Area(), partial.Data(), partial.Pitch());
    std::mt19937 random(7);
    for (Rect change : changes) {
      for (int y = change.y; y < change.Bottom(); ++y)
        for (int x = change.x; x < change.Right(); ++x) picture.At(x, y) = Pixel(random() & 0xFFFFFF);
      scaler.Draw(picture, scaler.Window_Area(change), partial.Data(), partial.Pitch());
    }
    WindowPixels full(size.w, size.h);
    scaler.Draw_Bars(full.Data(), full.Pitch());
    scaler.Draw(picture, scaler.Picture_Area(), full.Data(), full.Pitch());
    ASSERT_EQ(partial.pixels, full.pixels);
  }
}

// Filtering keeps a plain colour exactly (no darkening from rounding) and the
// bars are black.
TEST(PictureScaler, PlainColoursStayExactAndBarsAreBlack) {
  for (Size size : kWindows) {
    PictureScaler scaler;
    scaler.Layout(size.w, size.h, 800, 600);
    Surface picture(800, 600, Rgb(255, 254, 1));
    WindowPixels window(size.w, size.h);
    scaler.Draw_Bars(window.Data(), window.Pitch());
    scaler.Draw(picture, scaler.Picture_Area(), window.Data(), window.Pitch());
    const Rect& a = scaler.Picture_Area();
    for (int y = 0; y < size.h; y += 5)
      for (int x = 0; x < size.w; x += 5) {
        bool inside = x >= a.x && x < a.Right() && y >= a.y && y < a.Bottom();
        ASSERT_EQ(window.At(x, y), inside ? Rgb(255, 254, 1) : kBlack) << x << "," << y << " in " << size.w;
      }
  }
}

TEST(PictureScaler, WindowPointsMapToThePicturePixelTheyShow) {
  PictureScaler scaler;
  scaler.Layout(1920, 1080, 800, 600);  // picture at (240, 0), 1440 x 1080
  struct Case {
    int wx, wy, x, y;
  };
  for (Case c : {Case{240, 0, 0, 0}, {1679, 1079, 799, 599}, {960, 540, 400, 300}, {241, 1, 0, 0},
                 {239, 10, -1, 5}, {1680, 10, 800, 5}}) {
    int x = 0, y = 0;
    scaler.Window_To_Picture(c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << c.wx;
    EXPECT_EQ(y, c.y) << c.wy;
  }
}

// A picture area k times the picture shows every picture pixel as a sharp
// k x k block: no filtering, no pixel of a neighbour, whatever part is drawn.
TEST(PictureScaler, AWholeMultipleShowsEachPicturePixelAsABlock) {
  struct Case {
    Size window;
    int factor;
    Rect area;
  };
  for (Case c : {Case{{1600, 1200}, 2, {0, 0, 1600, 1200}}, {{2400, 1800}, 3, {0, 0, 2400, 1800}},
                 {{3200, 2400}, 4, {0, 0, 3200, 2400}}, {{4000, 3000}, 5, {0, 0, 4000, 3000}},
                 {{1700, 1200}, 2, {50, 0, 1600, 1200}}, {{1600, 1300}, 2, {0, 50, 1600, 1200}}}) {
    SCOPED_TRACE(std::to_string(c.window.w) + "x" + std::to_string(c.window.h));
    PictureScaler scaler;
    scaler.Layout(c.window.w, c.window.h, 800, 600);
    ASSERT_EQ(scaler.Whole_Factor(), c.factor);
    ASSERT_EQ(scaler.Picture_Area(), c.area);
    Surface picture = Noise(3);
    // The window pixels that differ from what the rule says, within `drawn`
    // (elsewhere the window keeps its first colour).
    auto wrong = [&](const WindowPixels& window, const Rect& drawn) {
      int n = 0;
      for (int y = 0; y < c.window.h; ++y)
        for (int x = 0; x < c.window.w; ++x) {
          bool inside = x >= drawn.x && x < drawn.Right() && y >= drawn.y && y < drawn.Bottom();
          std::uint32_t expected =
              inside ? picture.At((x - c.area.x) / c.factor, (y - c.area.y) / c.factor) : 0x123456u;
          n += window.At(x, y) != expected;
        }
      return n;
    };
    WindowPixels whole(c.window.w, c.window.h);
    scaler.Draw(picture, scaler.Picture_Area(), whole.Data(), whole.Pitch());
    EXPECT_EQ(wrong(whole, c.area), 0);
    // A part that starts and ends inside blocks: exactly its pixels change.
    const Rect part{c.area.x + 101, c.area.y + 57, 333, 21};
    WindowPixels window(c.window.w, c.window.h);
    scaler.Draw(picture, part, window.Data(), window.Pitch());
    EXPECT_EQ(wrong(window, part), 0);
  }
}

TEST(PictureScaler, OnlyWholeMultiplesAreDrawnInBlocks) {
  for (Size size : {Size{1920, 1080}, {1601, 1201}, {1599, 1200}, {2560, 1440}, {1024, 768}}) {
    PictureScaler scaler;
    scaler.Layout(size.w, size.h, 800, 600);
    EXPECT_EQ(scaler.Whole_Factor(), 0) << size.w << "x" << size.h;
  }
  PictureScaler scaler;
  scaler.Layout(800, 600, 800, 600);
  EXPECT_EQ(scaler.Whole_Factor(), 1);
  EXPECT_TRUE(scaler.Identity());
}

// At a whole factor a change shows in exactly its blocks, and every window
// pixel of a block maps back to the block's picture pixel.
TEST(PictureScaler, AtAWholeFactorChangesAndPointsMapExactly) {
  PictureScaler scaler;
  scaler.Layout(1700, 1200, 800, 600);  // factor 2 at (50, 0)
  struct AreaCase {
    Rect changed, shown;
  };
  for (AreaCase c : {AreaCase{{0, 0, 1, 1}, {50, 0, 2, 2}}, {{799, 599, 1, 1}, {1648, 1198, 2, 2}},
                     {{10, 20, 5, 6}, {70, 40, 10, 12}}, {{-3, -3, 5, 5}, {50, 0, 4, 4}},
                     {{790, 590, 20, 20}, {1630, 1180, 20, 20}}})
    EXPECT_EQ(scaler.Window_Area(c.changed), c.shown) << c.changed.x << "," << c.changed.y;
  struct PointCase {
    int wx, wy, x, y;
  };
  for (PointCase c : {PointCase{50, 0, 0, 0}, {51, 1, 0, 0}, {52, 1, 1, 0}, {1649, 1199, 799, 599},
                      {1650, 1199, 800, 599}, {49, 10, -1, 5}, {850, 600, 400, 300}, {851, 601, 400, 300}}) {
    int x = 0, y = 0;
    scaler.Window_To_Picture(c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << c.wx;
    EXPECT_EQ(y, c.y) << c.wy;
  }
}
