#include <gtest/gtest.h>

#include "gfx/pictures.h"
#include "support/bmp_fixture.h"

namespace {
constexpr Pixel R = Rgb(200, 10, 10), G = Rgb(10, 200, 10), B = Rgb(10, 10, 200);
constexpr Pixel M = kMagenta, W = kWhite;

// A 2-cell sheet (columns 2 x rows 1) of 3 x 2 cells drawn from rows of text:
// r g b = colours, m = magenta, w = white.
Surface Sheet_Picture(const std::vector<std::string>& rows) {
  Surface s(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      char c = rows[std::size_t(y)][std::size_t(x)];
      s.At(x, y) = c == 'r' ? R : c == 'g' ? G : c == 'b' ? B : c == 'm' ? M : W;
    }
  return s;
}

Surface Patterned(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = Rgb(x * 7, y * 11, 99);
  return s;
}
}  // namespace

TEST(SpriteSheet, MagentaKeyDrawsOnlyOpaquePixelsAndWhitensTheKey) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Sheet_Picture({"rmw", "mgb"}), 1, 1, kMagenta));
  // the prepared image has its transparent pixels white; white stays opaque
  EXPECT_EQ(sheet.Image().At(1, 0), kWhite);
  EXPECT_EQ(sheet.Mask(1, 0), 0);
  EXPECT_EQ(sheet.Mask(2, 0), 1);

  Surface target = Patterned(6, 5);
  Surface before = target;
  sheet.TransparentDraw(target, 2, 1, 1, false);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      Pixel expected = before.At(x, y);
      if (x == 2 && y == 1) expected = R;
      if (x == 4 && y == 1) expected = W;
      if (x == 3 && y == 2) expected = G;
      if (x == 4 && y == 2) expected = B;
      EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
    }
}

TEST(SpriteSheet, WhiteKeyLeavesMagentaOpaque) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Sheet_Picture({"wm", "rw"}), 1, 1, kWhite));
  Surface target(2, 2, B);
  sheet.TransparentDraw(target, 0, 0, 1, false);
  EXPECT_EQ(target.At(0, 0), B);
  EXPECT_EQ(target.At(1, 0), M);
  EXPECT_EQ(target.At(0, 1), R);
  EXPECT_EQ(target.At(1, 1), B);
}

TEST(SpriteSheet, CellsCountFromOneRowByRowAndAPartialColumnIsNeverUsed) {
  TempFolder folder;
  // 2 x 2 cells of 2 x 1 pixels; the fifth column is a remainder strip
  Write_Bytes(folder / "sheet.bmp", Encode_Bmp(Sheet_Picture({"rmgbw", "bbmrw"})));
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromFile(folder / "sheet.bmp", 2, 2, "", kMagenta));
  EXPECT_EQ(sheet.CellWidth(), 2);
  EXPECT_EQ(sheet.CellHeight(), 1);
  struct Case { int cell; Pixel left, right; };
  for (Case c : {Case{1, R, B}, Case{2, G, B}, Case{3, B, B}, Case{4, B, R}}) {
    Surface target(2, 1, B);
    sheet.DirectBltSprite(target, 0, 0, c.cell);
    // DirectBltSprite copies transparent pixels too (as white)
    Pixel expect_right = c.cell == 1 ? W : c.right;
    Pixel expect_left = c.cell == 4 ? W : c.left;
    EXPECT_EQ(target.At(0, 0), expect_left) << c.cell;
    EXPECT_EQ(target.At(1, 0), expect_right) << c.cell;
  }
  // cells outside 1..4 draw nothing; the white remainder column is never drawn
  Surface target(3, 1, G);
  sheet.TransparentDraw(target, 0, 0, 5, false);
  sheet.TransparentDraw(target, 0, 0, 0, false);
  EXPECT_EQ(target.At(0, 0), G);
  sheet.TransparentDraw(target, 1, 0, 2, true);
  EXPECT_EQ(target.At(1, 0), G);  // cell 2 is "g b": g drawn, b drawn
  EXPECT_EQ(target.At(2, 0), B);
}

TEST(SpriteSheet, CreateFromBitmapMakesOneCellWhateverTheGrid) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Sheet_Picture({"rgb", "bgr"}), 3, 2, kMagenta));
  EXPECT_EQ(sheet.Cells(), 1);
  EXPECT_EQ(sheet.CellWidth(), 3);
  EXPECT_EQ(sheet.CellHeight(), 2);
}

TEST(SpriteSheet, BuildSurfaceDrawMatchesDirectDraw) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Sheet_Picture({"rmgm", "mbmw", "gmmr"}), 1, 1, kMagenta));
  for (int x : {-2, 0, 5, 7}) {
    Surface a = Patterned(9, 6), b = a;
    sheet.TransparentDraw(a, x, 2, 1, false);
    sheet.TransparentDraw(b, x, 2, 1, true);
    for (int py = 0; py < 6; ++py)
      for (int px = 0; px < 9; ++px) ASSERT_EQ(a.At(px, py), b.At(px, py)) << x << ":" << px << "," << py;
  }
}

TEST(SpriteSheet, MissingFileStaysEmptyAndDrawsNothing) {
  cSpriteBitmaps sheet;
  EXPECT_FALSE(sheet.CreateFromFile("/nonexistent/sheet.bmp", 2, 2, "", kMagenta));
  EXPECT_TRUE(sheet.Empty());
  Surface target(4, 4, B);
  sheet.TransparentDraw(target, 0, 0, 1, true);
  sheet.DirectBltSprite(target, 0, 0, 1);
  EXPECT_EQ(target.At(0, 0), B);
}

TEST(Sprite, DrawRestoreAndMaskedRestore) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Sheet_Picture({"rm", "mg"}), 1, 1, kMagenta));
  cSprite sprite;
  sprite.SpriteData(&sheet);
  sprite.Create();
  Surface stage = Patterned(8, 8);
  const Surface clean = stage;

  sprite.RestoreBackground(stage);  // nothing stored yet: nothing happens
  EXPECT_EQ(stage.At(0, 0), clean.At(0, 0));

  sprite.StoreBackground(stage, 3, 3);
  sprite.TransparentDraw(stage, 3, 3, 1, false);
  EXPECT_EQ(stage.At(3, 3), R);
  EXPECT_EQ(stage.At(4, 4), G);
  // paint something beside the sprite's shape: the masked restore must keep it
  stage.At(4, 3) = B;
  sprite.RestoreBackground_TransparentDraw(stage, 1);
  EXPECT_EQ(stage.At(3, 3), clean.At(3, 3));
  EXPECT_EQ(stage.At(4, 4), clean.At(4, 4));
  EXPECT_EQ(stage.At(4, 3), B);
  sprite.RestoreBackground(stage);
  EXPECT_EQ(stage.At(4, 3), clean.At(4, 3));
}

TEST(Sprite, StageToScreenCopiesOneUnionOrTwoRectanglesByTheTwentyFourPixelRule) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Surface(10, 10, R), 1, 1, kMagenta));
  cSprite sprite;
  sprite.SpriteData(&sheet);
  const Surface stage = Patterned(200, 200);  // never black
  struct Case { int dx, dy, copied_pixels; };
  const Case cases[] = {
      {12, 12, 22 * 22},  // |dx| + |dy| = 24: one union rectangle
      {13, 12, 200},      // 25: the two 10 x 10 rectangles only
      {-24, 0, 34 * 10},
      {-25, 0, 200},
      {0, 0, 100},
  };
  for (const Case& c : cases) {
    sprite.NoDraw(80, 80, 1);
    sprite.NoDraw(80 + c.dx, 80 + c.dy, 1);
    Surface window(200, 200, kBlack);
    sprite.StageToScreen(window, stage);
    int copied = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        if (window.At(x, y) == kBlack) continue;
        ++copied;
        ASSERT_EQ(window.At(x, y), stage.At(x, y));
      }
    EXPECT_EQ(copied, c.copied_pixels) << c.dx << "," << c.dy;
  }
}

TEST(Sprite, FirstDrawCopiesTwoRectanglesOneOffScreen) {
  cSpriteBitmaps sheet;
  ASSERT_TRUE(sheet.CreateFromBitmap(Surface(10, 10, R), 1, 1, kMagenta));
  Set_Sprite_Offscreen_Origin(-1024, -768);
  cSprite sprite;
  sprite.SpriteData(&sheet);
  Surface stage = Patterned(100, 100);
  sprite.TransparentDraw(stage, 5, 5, 1, false);
  Surface window(100, 100, kBlack);
  window.TakeDirty();
  sprite.StageToScreen(window, stage);
  EXPECT_EQ(window.Dirty(), (Rect{5, 5, 10, 10}));  // a union would have covered the whole window
  Set_Sprite_Offscreen_Origin(-800, -600);
}

TEST(EasySprite, BlitsTheWholeSurfaceAndRestores) {
  Surface dialog(4, 3, G);
  cEasySprite sprite;
  sprite.SpriteData(&dialog);
  sprite.Create();
  Surface stage = Patterned(20, 20);
  const Surface clean = stage;
  sprite.StoreBackground(stage, 2, 2);
  sprite.DirectBltSprite(stage, 2, 2);
  EXPECT_EQ(stage.At(5, 4), G);
  sprite.RestoreBackground(stage);
  EXPECT_EQ(stage.At(5, 4), clean.At(5, 4));
}

TEST(DIBSection, RowsArePaddedBottomUpAndRoundTrip) {
  cDIBSection dib;
  ASSERT_TRUE(dib.Create(5, 3));
  EXPECT_EQ(dib.BytesPerScanLine(), 16);  // 15 bytes padded to 16
  Surface source = Patterned(10, 10);
  dib.LoadPictureBlt(source, 2, 1);
  // the top row of the picture is the last row in memory
  const std::uint8_t* last_row = dib.DIBSectionBitsPtr() + 2 * 16;
  EXPECT_EQ(last_row[0], Blue(source.At(2, 1)));
  EXPECT_EQ(last_row[1], Green(source.At(2, 1)));
  EXPECT_EQ(last_row[2], Red(source.At(2, 1)));
  Surface target(10, 10, kBlack);
  dib.PaintPicture(target, 4, 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(target.At(4 + x, 4 + y), source.At(2 + x, 1 + y));
  EXPECT_EQ(target.At(9, 4), kBlack);
}

// The window's image keeps its changed areas apart: far-apart changes stay
// small, touching ones are joined, and however many there are, every changed
// pixel stays inside some area while the list stays short.
TEST(SurfaceAreas, ChangesStayApartJoinWhenTheyTouchAndAlwaysCoverEveryChange) {
  Surface window(800, 600);
  window.Track_Areas(true);
  window.TakeDirty();
  Fill(window, {0, 0, 32, 32}, kWhite);
  Fill(window, {700, 500, 32, 32}, kWhite);
  EXPECT_EQ(window.TakeDirtyAreas(), (std::vector<Rect>{{0, 0, 32, 32}, {700, 500, 32, 32}}));

  // A curtain's columns side by side make one band; one inside another adds nothing.
  for (int x = 100; x < 124; ++x) Fill(window, {x, 0, 1, 600}, kWhite);
  Fill(window, {105, 10, 5, 5}, kWhite);
  EXPECT_EQ(window.TakeDirtyAreas(), (std::vector<Rect>{{100, 0, 24, 600}}));

  std::vector<Rect> touched;
  for (int i = 0; i < 60; ++i) touched.push_back({(i * 137) % 760, (i * 89) % 570, 7 + i % 5, 9});
  for (const Rect& r : touched) Fill(window, r, kWhite);
  std::vector<Rect> areas = window.TakeDirtyAreas();
  EXPECT_LE(areas.size(), 16u);
  for (const Rect& r : touched) {
    bool covered = false;
    for (const Rect& a : areas) covered = covered || Intersect(a, r) == r;
    EXPECT_TRUE(covered) << r.x << "," << r.y;
  }
  EXPECT_TRUE(window.Dirty().Empty());
}
