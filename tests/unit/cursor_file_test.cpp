/*
 * Checks reading a Windows cursor file into a picture with a per-pixel opacity mask and a hotspot,
 * the refusal of damaged files, and drawing a loaded cursor through a display onto a surface with
 * clipping. Cursor_Bytes builds the file byte by byte in the .cur layout so each refusal case can
 * spoil one field.
 */
#include <gtest/gtest.h>

#include "platform/cursor_file.h"
#include "platform/null_display.h"
#include "support/bmp_fixture.h"

namespace {
// A 32 x 32 cursor: a 3 x 3 red square at (4, 2), hotspot (4, 2), with the
// pixels given alpha and the AND mask as a real file has them.
std::vector<std::uint8_t> Cursor_Bytes(int hot_x, int hot_y) {
  std::vector<std::uint8_t> b;
  // Directory header: reserved 0, type 2 for a cursor, one image.
  Put16(b, 0);
  Put16(b, 2);
  Put16(b, 1);
  b.insert(b.end(), {32, 32, 0, 0});
  // In a cursor entry the two fields after the colour count and reserved byte hold the hotspot.
  Put16(b, hot_x);
  Put16(b, hot_y);
  // Image size: 40 header bytes, 4096 pixel bytes and a 128-byte mask of four bytes per row.
  Put32(b, 40 + 32 * 32 * 4 + 32 * 4);
  // Offset 22 is the 6-byte header plus the 16-byte entry.
  Put32(b, 22);
  Put32(b, 40);
  Put32(b, 32);
  // Height 64 counts the colour and mask halves together; a refusal case below makes it odd.
  Put32(b, 64);
  Put16(b, 1);
  Put16(b, 32);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  // Rows are stored bottom-up, each pixel as blue, green, red, alpha.
  for (int row = 31; row >= 0; --row)
    for (int x = 0; x < 32; ++x) {
      bool on = x >= 4 && x < 7 && row >= 2 && row < 5;
      b.insert(b.end(), {0, 0, std::uint8_t(on ? 200 : 0), std::uint8_t(on ? 255 : 0)});
    }
  for (int row = 31; row >= 0; --row)
    for (int byte = 0; byte < 4; ++byte) {
      std::uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        int x = byte * 8 + k;
        bool on = x >= 4 && x < 7 && row >= 2 && row < 5;
        // Mask bits run from the high bit, and a set bit marks a transparent pixel.
        if (!on) bits |= std::uint8_t(0x80 >> k);
      }
      b.push_back(bits);
    }
  return b;
}
}  // namespace

TEST(CursorFile, ReadsPictureOpacityAndHotspot) {
  CursorImage image;
  ASSERT_TRUE(Read_Cursor(Cursor_Bytes(4, 2), image));
  EXPECT_EQ(image.picture.Width(), 32);
  EXPECT_EQ(image.HotspotX, 4);
  EXPECT_EQ(image.HotspotY, 2);
  int opaque = 0;
  for (auto o : image.opaque) opaque += o;
  // Nine opaque pixels, the 3 x 3 square; opaque is indexed y * 32 + x.
  EXPECT_EQ(opaque, 9);
  EXPECT_EQ(image.picture.At(4, 2), Rgb(200, 0, 0));
  EXPECT_EQ(image.opaque[2 * 32 + 4], 1);
  EXPECT_EQ(image.opaque[1 * 32 + 4], 0);
}

TEST(CursorFile, DamagedFilesAreRefused) {
  auto good = Cursor_Bytes(4, 2);
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
      std::vector<std::uint8_t>(good.begin(), good.end() - 10),
  };
  auto wrong_type = good;
  wrong_type[2] = 7;
  bad.push_back(wrong_type);
  auto wrong_offset = good;
  // An offset of 0xFFFF in bytes 18 and 19 points past the end of the file.
  wrong_offset[18] = 0xFF, wrong_offset[19] = 0xFF;
  bad.push_back(wrong_offset);
  auto odd_height = good;
  odd_height[22 + 8] = 63;
  bad.push_back(odd_height);
  for (const auto& bytes : bad) {
    CursorImage image;
    EXPECT_FALSE(Read_Cursor(bytes, image));
    // A failed read must leave the image empty.
    EXPECT_TRUE(image.Empty());
  }
  CursorImage image;
  EXPECT_FALSE(Load_Cursor_File("/nonexistent.cur", image));
}

TEST(CursorFile, DrawnOntoASurfaceThroughItsMaskClipped) {
  NullDisplay display;
  CursorImage image;
  ASSERT_TRUE(Read_Cursor(Cursor_Bytes(4, 2), image));
  CursorHandle cursor = display.Create_Cursor(image);
  // A handle of 0 means no cursor, as the drawing call below treats it.
  ASSERT_NE(cursor, 0);
  Surface target(10, 10, kWhite);
  Draw_Cursor(display, cursor, target, -2, 3);  // the picture's corner at (-2, 3)
  EXPECT_EQ(target.At(2, 5), Rgb(200, 0, 0));   // picture (4, 2)
  EXPECT_EQ(target.At(4, 7), Rgb(200, 0, 0));   // picture (6, 4)
  EXPECT_EQ(target.At(5, 5), kWhite);           // picture (7, 2) is transparent
  EXPECT_EQ(target.At(1, 5), kWhite);
  Draw_Cursor(display, 0, target, 0, 0);        // no cursor: nothing drawn
  Draw_Cursor(display, cursor, target, 50, 50); // fully outside: nothing, no crash
  EXPECT_EQ(target.At(0, 0), kWhite);
}
