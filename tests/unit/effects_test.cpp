/*
 * These tests check the pixel effects on cDIBSection images, whose pixels are three bytes in blue,
 * green, red order. Darken scales every colour byte by 196 / 255. Blend_Keyed mixes each source
 * pixel into the target by an alpha from 0 to 255 and skips pixels equal to the key colour. The
 * bool argument picks magenta (true) or white (false) as the key.
 */
#include <gtest/gtest.h>

#include "gfx/effects.h"

namespace {
// Writes in memory order: blue first, red last.
void Set(cDIBSection& d, int x, int y, int r, int g, int b) {
  std::uint8_t* p = d.Pixel_At(x, y);
  p[0] = std::uint8_t(b), p[1] = std::uint8_t(g), p[2] = std::uint8_t(r);
}
std::array<int, 3> Get(const cDIBSection& d, int x, int y) {
  const std::uint8_t* p = d.Pixel_At(x, y);
  return {p[2], p[1], p[0]};
}
}  // namespace

TEST(Darken, ScalesEveryByteBy196Over255AndLeavesPaddingAlone) {
  cDIBSection d;
  ASSERT_TRUE(d.Create(3, 2));  // 9 bytes of pixels, 3 bytes of padding per row
  Set(d, 0, 0, 255, 1, 0);
  Set(d, 1, 0, 128, 64, 2);
  Set(d, 2, 0, 100, 200, 3);
  // A 3-pixel row is 9 bytes padded to a stride of 12. The padding is marked with 0xAB so the test
  // can show that Darken touches only pixel bytes.
  for (int row = 0; row < 2; ++row)
    for (int i = 9; i < 12; ++i) d.DIBSectionBitsPtr()[row * 12 + i] = 0xAB;
  // Results round to the nearest value rather than truncating: 2 x 196 / 255 = 1.54 gives 2.
  Darken(d);
  EXPECT_EQ(Get(d, 0, 0), (std::array<int, 3>{196, 1, 0}));  // 0.77 rounds up to 1
  EXPECT_EQ(Get(d, 1, 0), (std::array<int, 3>{98, 49, 2}));  // 98.38, 49.19, 1.54
  EXPECT_EQ(Get(d, 2, 0), (std::array<int, 3>{77, 154, 2})); // 76.86, 153.73, 2.31
  for (int row = 0; row < 2; ++row)
    for (int i = 9; i < 12; ++i) EXPECT_EQ(d.DIBSectionBitsPtr()[row * 12 + i], 0xAB);
}

TEST(BlendKeyed, AlphaWeightsTheSourceAndKeyPixelsAreSkipped) {
  cDIBSection source, target;
  ASSERT_TRUE(source.Create(4, 1));
  ASSERT_TRUE(target.Create(4, 1));
  Set(source, 0, 0, 200, 100, 50);
  Set(source, 1, 0, 255, 0, 255);  // the magenta key
  Set(source, 2, 0, 254, 0, 255);  // close to the key, but not it
  Set(source, 3, 0, 255, 255, 255);
  auto reset_target = [&] {
    for (int x = 0; x < 4; ++x) Set(target, x, 0, 10, 20, 30);
  };

  reset_target();
  // At alpha 255 the source replaces the target. Only the exact key is skipped, so 254, 0, 255 is
  // copied.
  Blend_Keyed(source, target, 255, true);
  EXPECT_EQ(Get(target, 0, 0), (std::array<int, 3>{200, 100, 50}));
  EXPECT_EQ(Get(target, 1, 0), (std::array<int, 3>{10, 20, 30}));
  EXPECT_EQ(Get(target, 2, 0), (std::array<int, 3>{254, 0, 255}));
  EXPECT_EQ(Get(target, 3, 0), (std::array<int, 3>{255, 255, 255}));

  reset_target();
  Blend_Keyed(source, target, 0, true);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Get(target, x, 0), (std::array<int, 3>{10, 20, 30}));

  reset_target();
  // The source is weighted by alpha and the target by 255 - alpha, here 128 and 127.
  Blend_Keyed(source, target, 128, true);
  // 128 x 200 / 255 + 127 x 10 / 255 = 105.4 ; 128 x 100 + 127 x 20 -> 60.2 ; 128 x 50 + 127 x 30 -> 40.0
  EXPECT_EQ(Get(target, 0, 0), (std::array<int, 3>{105, 60, 40}));

  reset_target();
  Blend_Keyed(source, target, 255, false);  // white key: magenta now blends, white is skipped
  EXPECT_EQ(Get(target, 1, 0), (std::array<int, 3>{255, 0, 255}));
  EXPECT_EQ(Get(target, 3, 0), (std::array<int, 3>{10, 20, 30}));
}
