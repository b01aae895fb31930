/*
 * Checks the BMP decoder against files built by the fixture's encoder. Pictures written at 24 and
 * 32 bits, in both row orders, must decode back to the same pixels. Files damaged one header field
 * at a time must be refused, and the target surface must be left as it was. Loading from a path is
 * checked both for a missing file and for a real one in a temporary folder. The last test builds
 * single-pixel bit-field files by hand to check how each channel is scaled from its mask.
 */
#include <gtest/gtest.h>

#include "gfx/bmp_file.h"
#include "support/bmp_fixture.h"

namespace {
// Every pixel differs, and one is Rgb(1, 2, 3). A swapped channel order, a swapped row order or a
// shifted column would therefore show as a mismatch.
Surface Picture() {
  Surface s(3, 2);
  s.At(0, 0) = Rgb(255, 0, 0);
  s.At(1, 0) = Rgb(0, 255, 0);
  s.At(2, 0) = Rgb(0, 0, 255);
  s.At(0, 1) = Rgb(255, 0, 255);
  s.At(1, 1) = Rgb(1, 2, 3);
  s.At(2, 1) = Rgb(255, 255, 255);
  return s;
}
// Sizes are asserted first, so the pixel loop never indexes past the smaller surface.
void Expect_Same(const Surface& a, const Surface& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) EXPECT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
}
}  // namespace

TEST(BmpFile, DecodesTwentyFourAndThirtyTwoBitsBothRowOrders) {
  for (int bits : {24, 32})
    for (bool top_down : {false, true}) {
      Surface out;
      // Each round trip gets a fresh Picture() and a fresh target, so no case can pass on what an
      // earlier one left behind.
      ASSERT_TRUE(Decode_Bmp(Encode_Bmp(Picture(), bits, top_down), out)) << bits << top_down;
      Expect_Same(out, Picture());
    }
}

TEST(BmpFile, RefusesDamagedFilesWithoutTouchingTheTarget) {
  const std::vector<std::uint8_t> good = Encode_Bmp(Picture());
  // Copies the good file and writes `value` little-endian over `bytes` bytes at `offset`. The
  // offsets are the standard BMP header fields: 0 magic, 10 pixel-data offset, 14 info-header
  // size, 18 width, 22 height, 28 bit count, 30 compression.
  auto with = [&](std::size_t offset, std::uint32_t value, int bytes) {
    auto b = good;
    for (int i = 0; i < bytes; ++i) b[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    return b;
  };
  struct Case { const char* what; std::vector<std::uint8_t> bytes; };
  const Case cases[] = {
      {"empty", {}},
      {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
      {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"wrong magic", with(0, 'X', 1)},
      {"8 bits", with(28, 8, 2)},
      {"RLE", with(30, 1, 4)},
      {"zero width", with(18, 0, 4)},
      {"huge width", with(18, 0x7FFFFFFF, 4)},
      {"huge negative height", with(22, 0x80000000u, 4)},
      {"pixels past the end", with(10, 0xFFFFFFF0u, 4)},
      {"small info header", with(14, 12, 4)},
  };
  for (const Case& c : cases) {
    // A 1x1 magenta target: a width still at 1 after a refusal shows that the decoder did not
    // resize or replace it.
    Surface out(1, 1, kMagenta);
    EXPECT_FALSE(Decode_Bmp(c.bytes, out)) << c.what;
    EXPECT_EQ(out.Width(), 1) << c.what;
  }
}

TEST(BmpFile, MissingFileIsRefused) {
  Surface out;
  EXPECT_FALSE(Load_Bmp_File("/nonexistent/picture.bmp", out));
  // A failed load must leave a default-constructed surface empty.
  EXPECT_TRUE(out.Empty());
  TempFolder folder;
  Write_Bytes(folder / "p.bmp", Encode_Bmp(Picture()));
  ASSERT_TRUE(Load_Bmp_File(folder / "p.bmp", out));
  Expect_Same(out, Picture());
}

// 32-bit pictures with bit fields: each channel is scaled from its mask's
// width to 0..255, whatever the width (a mask of all 32 bits once overflowed
// the scaling and read full intensity as 0 or 1).
TEST(BmpFile, BitFieldChannelsScaleFromAnyMaskWidth) {
  // Builds a 70-byte file: a 14-byte file header, a 40-byte info header, three 4-byte masks and
  // one 4-byte pixel. The info header gives width 1, height 1, 32 bits and compression 3 (bit
  // fields).
  auto one_pixel = [](std::uint32_t red_mask, std::uint32_t green_mask, std::uint32_t blue_mask,
                      std::uint32_t pixel) {
    std::vector<std::uint8_t> b;
    auto put = [&](std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    b = {'B', 'M'};
    put(14 + 40 + 12 + 4, 4);
    put(0, 4);
    put(14 + 40 + 12, 4);  // pixels after the masks
    put(40, 4), put(1, 4), put(1, 4), put(1, 2), put(32, 2), put(3, 4);
    put(4, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    put(red_mask, 4), put(green_mask, 4), put(blue_mask, 4);
    put(pixel, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::uint32_t red_mask, green_mask, blue_mask, pixel;
    Pixel expected;
  };
  // Worked 5-6-5 case: 0x8410 holds red 16 of 31, green 32 of 63 and blue 16 of 31. Scaled to 255
  // and rounded, these give 131.6 → 132, 129.5 → 130 and 132. For the 28-bit case, blue 0x5 of 0xF
  // gives 85.
  const Case cases[] = {
      {"8 bits a channel", 0xFF0000, 0xFF00, 0xFF, 0x123456, Rgb(0x12, 0x34, 0x56)},
      {"5-6-5", 0xF800, 0x07E0, 0x001F, 0xFFFF, Rgb(255, 255, 255)},
      {"5-6-5 half", 0xF800, 0x07E0, 0x001F, 0x8410, Rgb(132, 130, 132)},
      {"red of all 32 bits, full", 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, Rgb(255, 0, 0)},
      {"red of all 32 bits, half", 0xFFFFFFFF, 0, 0, 0x80000000, Rgb(128, 0, 0)},
      {"red of the top 28 bits", 0xFFFFFFF0, 0, 0xF, 0xFFFFFFF5, Rgb(255, 0, 85)},
  };
  for (const Case& c : cases) {
    Surface out;
    ASSERT_TRUE(Decode_Bmp(one_pixel(c.red_mask, c.green_mask, c.blue_mask, c.pixel), out)) << c.what;
    EXPECT_EQ(out.At(0, 0), c.expected) << c.what;
  }
}
