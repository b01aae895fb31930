/*
 * Tests Build_Dialog and Draw_Dialog_Title. Build_Dialog paints a framed picture into a slot's
 * surface and places that slot's sprite. It tiles the inside, lays repeated edge pieces around it
 * and then draws corners over the ends of the edges. Each test reads pixels back, either directly
 * or through Source_Of, which tells whether a pixel came from a tile and which source position it
 * came from. Odd sizes, centring, slot checks, rebuilding a shown dialog and title drawing are
 * also checked.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog_build.h"
#include "support/dialog_fixture.h"

namespace {
using BuildDialog = DialogTest;

TEST_F(BuildDialog, OddSizesLoseOnePixelAndACentredDialogStandsTwentyAboveCentre) {
  struct Case {
    int width, height;
    int built_width, built_height, x, y;
  };
  // The centred places fit an 800 x 600 stage, raised 20 pixels. For example, 441 x 301 is built
  // as 440 x 300: x = (800 - 440) / 2 = 180 and y = (600 - 300) / 2 - 20 = 130.
  const Case cases[] = {
      {441, 301, 440, 300, 180, 130},
      {380, 260, 380, 260, 210, 150},
      {630, 490, 630, 490, 85, 35},
      {470, 451, 470, 450, 165, 55},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    Build_Dialog(0, c.width, c.height, true, x, y);
    EXPECT_EQ((std::array<int, 4>{Dialog(0).Width(), Dialog(0).Height(), x, y}),
              (std::array<int, 4>{c.built_width, c.built_height, c.x, c.y}))
        << c.width << " x " << c.height;
    EXPECT_EQ(Resources.DialogSprites[0].x, c.x);
    EXPECT_EQ(Resources.DialogSprites[0].y, c.y);
    // Building only places the sprite; it does not show it.
    EXPECT_FALSE(Resources.DialogSprites[0].active);
  }
}

TEST_F(BuildDialog, NotCentredKeepsTheGivenPlace) {
  int x = 184, y = 20;
  Build_Dialog(2, 430, 552, false, x, y);
  EXPECT_EQ(x, 184);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(Resources.DialogSprites[2].x, 184);
  EXPECT_EQ(Resources.DialogSprites[2].Width(), 430);
  EXPECT_EQ(Resources.DialogSprites[2].Height(), 552);
}

struct Spot {
  int x, y;
  Source from;
};

// Reports each point that fails along with its coordinates, so one call checks many pixels.
void Expect_Sources(const Surface& dialog, std::initializer_list<Spot> spots) {
  for (const Spot& s : spots) EXPECT_EQ(Source_Of(dialog.At(s.x, s.y)), s.from) << "at " << s.x << ", " << s.y;
}

TEST_F(BuildDialog, FourHundredByTwoHundredTilesFromThirtyTwoAndFramesWithCornersOnTop) {
  int x = 0, y = 0;
  Build_Dialog(0, 400, 200, true, x, y);
  // Tiles are 198 x 72, so (345, 148) lies 115 and 44 into the tile that starts at (230, 104).
  // Corner pictures are stacked 52 rows apart in the source: top-left at 0, top-right at 52,
  // bottom-left at 104 and bottom-right at 156.
  Expect_Sources(Dialog(0), {
      // Interior tiles at x 32, 230 and y 32, 104.
      {32, 60, {true, 0, 28}},
      {60, 32, {true, 28, 0}},
      {229, 103, {true, 197, 71}},
      {230, 60, {true, 0, 28}},
      {345, 148, {true, 115, 44}},
      {100, 104, {true, 68, 0}},
      // Edges: top at (54, 0), bottom at (54, 172), left at (0, 51), right at (372, 51).
      {54, 31, {false, 0, 571 + 31}},
      {345, 0, {false, 291, 571}},
      {60, 172, {false, 6, 604}},
      {0, 51, {false, 442, 0}},
      {31, 148, {false, 442 + 31, 97}},
      {372, 51, {false, 475, 0}},
      {399, 148, {false, 475 + 27, 97}},
      // Corners cover the edge ends.
      {0, 0, {false, 504, 0}},
      {53, 50, {false, 504 + 53, 50}},
      {346, 0, {false, 504, 52}},
      {399, 50, {false, 504 + 53, 52 + 50}},
      {0, 149, {false, 504, 104}},
      {53, 199, {false, 504 + 53, 154}},
      {346, 149, {false, 504, 156}},
      {399, 199, {false, 504 + 53, 206}},
  });
}

TEST_F(BuildDialog, FramesLongerThanOnePieceRepeatTheEdges) {
  int x = 0, y = 0;
  // 700 wide: top and bottom pieces at 54 and 615; 600 high: side pieces at 51 and 455.
  Build_Dialog(0, 700, 600, false, x, y);
  // Each top piece is 561 long (615 - 54), so (614, 0) is its last column, 560. Side pieces are
  // 404 long (455 - 51). The tile point (626, 500) is 468 below 32, and 468 mod 72 gives 36.
  Expect_Sources(Dialog(0), {
      {614, 0, {false, 560, 571}},
      {615, 0, {false, 0, 571}},
      {645, 599, {false, 30, 631}},
      {0, 454, {false, 442, 403}},
      {0, 455, {false, 442, 0}},
      {699, 548, {false, 502, 93}},
      {626, 500, {true, 0, 36}},  // the fourth tile column starts at 626
  });
}

TEST_F(BuildDialog, ASmallDialogIsCornersOnly) {
  int x = 0, y = 0;
  Build_Dialog(0, 108, 102, false, x, y);
  // 54 > 108 - 55 and 51 > 102 - 52: no edge pieces; the corners meet.
  Expect_Sources(Dialog(0), {{53, 0, {false, 557, 0}}, {54, 0, {false, 504, 52}}, {0, 51, {false, 504, 104}}});
}

// Rebuilding a shown dialog only puts back the background its sprite stored. The new picture is
// not drawn on the stage, so (150, 150) shows the fill even though it lies inside the new 300 x
// 100 area.
TEST_F(BuildDialog, RebuildingAShownDialogPutsTheStageBackFirst) {
  Fill(Stage.Picture(), Stage.Picture().Bounds(), Rgb(9, 9, 9));
  int x = 100, y = 100;
  Build_Dialog(0, 200, 200, false, x, y);
  cEasySprite& sprite = Resources.DialogSprites[0];
  sprite.StoreBackground(Stage.Picture(), 100, 100);
  sprite.DirectBltSprite(Stage.Picture(), 100, 100);
  sprite.active = true;
  ASSERT_NE(Stage.Picture().At(150, 150), Rgb(9, 9, 9));
  Build_Dialog(0, 300, 100, false, x, y);
  EXPECT_EQ(Stage.Picture().At(150, 150), Rgb(9, 9, 9));
  EXPECT_EQ(Stage.Picture().At(299, 299), Rgb(9, 9, 9));
}

// Slots 3 and -1 and a width of 1 all build nothing, so every surface keeps width 0.
TEST_F(BuildDialog, BadSlotsAndSizesBuildNothing) {
  int x = 0, y = 0;
  Build_Dialog(3, 400, 200, true, x, y);
  Build_Dialog(-1, 400, 200, true, x, y);
  Build_Dialog(0, 1, 200, true, x, y);
  for (const cBitmap& surface : Resources.DialogSurfaces) EXPECT_EQ(surface.Width(), 0);
}

TEST_F(BuildDialog, TitleIsCentredTransparentlyThreeAboveItsY) {
  int x = 0, y = 0;
  Build_Dialog(0, 440, 250, true, x, y);
  Draw_Dialog_Title(0, 2, 52);
  // Cells are 101 wide: x = Round(339 / 2) = 170 (halves to even); top 49.
  EXPECT_EQ(Dialog(0).At(170 + 4, 49), Rgb(2, 50, 60));
  EXPECT_EQ(Dialog(0).At(170 + 100, 49 + 19), Rgb(2, 50, 60));
  EXPECT_NE(Dialog(0).At(170, 49), kMagenta);  // transparent corner
  // The columns just left of and just right of the 101-wide cell still show the tiled inside.
  EXPECT_EQ(Source_Of(Dialog(0).At(169, 60)).tile, true);
  EXPECT_EQ(Source_Of(Dialog(0).At(271, 60)).tile, true);
  Surface before = Dialog(0);
  Draw_Dialog_Title(0, 14, 52);  // no such title
  Draw_Dialog_Title(0, 0, 52);
  // A title index of 14 or 0 draws nothing, so the surface stays byte for byte the same.
  EXPECT_TRUE(std::equal(before.Data(), before.Data() + 440 * 250, Dialog(0).Data()));
}
}  // namespace
