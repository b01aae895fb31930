#include <gtest/gtest.h>

#include "gfx/bmp_file.h"
#include "support/bmp_fixture.h"

namespace {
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
      ASSERT_TRUE(Decode_Bmp(Encode_Bmp(Picture(), bits, top_down), out)) << bits << top_down;
      Expect_Same(out, Picture());
    }
}

TEST(BmpFile, RefusesDamagedFilesWithoutTouchingTheTarget) {
  const std::vector<std::uint8_t> good = Encode_Bmp(Picture());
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
    Surface out(1, 1, kMagenta);
    EXPECT_FALSE(Decode_Bmp(c.bytes, out)) << c.what;
    EXPECT_EQ(out.Width(), 1) << c.what;
  }
}

TEST(BmpFile, MissingFileIsRefused) {
  Surface out;
  EXPECT_FALSE(Load_Bmp_File("/nonexistent/picture.bmp", out));
  EXPECT_TRUE(out.Empty());
  TempFolder folder;
  Write_Bytes(folder / "p.bmp", Encode_Bmp(Picture()));
  ASSERT_TRUE(Load_Bmp_File(folder / "p.bmp", out));
  Expect_Same(out, Picture());
}
