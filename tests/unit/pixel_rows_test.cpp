// The vectorised drawing loops against the arithmetic they stand for, for
// every variant this processor runs, on rows long enough to go through the
// wide loops and their leftover pixels.
#include <gtest/gtest.h>

#include <vector>

#include "common/conventions.h"
#include "gfx/pixel_rows.h"

// A failing case names the variant.
void PrintTo(const PixelRows& rows, std::ostream* out) { *out << rows.name; }

namespace {
using Bytes = std::vector<std::uint8_t>;

// Row lengths: shorter than any vector, around 16/32/64 and past the blend's
// chunk of 256 pixels.
constexpr int kLengths[] = {1, 7, 15, 16, 17, 31, 33, 63, 65, 255, 256, 257, 300, 801};

// Builds n bytes from the index and the seed, cut to a byte with & 255, so neighbouring bytes and
// different seeds give different values. For example, seed 5 gives 35 at i = 0 and 166 at i = 1.
Bytes Varied(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t((i * 131 + seed * 7 + (i >> 3) * seed) & 255);
  return b;
}

// Each instance runs one PixelRows variant. GetParam returns it, and PrintTo above names it in
// failure messages.
class PixelRowsTest : public ::testing::TestWithParam<PixelRows> {};

TEST_P(PixelRowsTest, DarkenRoundsEveryByteValueTo196Over255) {
  const PixelRows& rows = GetParam();
  for (int length : kLengths) {
    // Each pixel is three bytes. The 5 bytes past length * 3 are never passed to darken, and
    // expected keeps them as they are, so any write past count fails the comparison.
    Bytes bytes(std::size_t(length) * 3 + 5);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t((i * 97 + 13) & 255);
    Bytes expected = bytes;
    const std::size_t count = std::size_t(length) * 3;
    // The reference applies the rounded 196/255 scale to each byte on its own. For example, 255
    // gives exactly 196 and 0 stays 0.
    for (std::size_t i = 0; i < count; ++i) expected[i] = std::uint8_t(Round_Div(expected[i] * 196, 255));
    rows.darken(bytes.data(), count);  // the 5 bytes past count stay as they were
    EXPECT_EQ(bytes, expected) << length;
  }
  // A second single call covers all 256 byte values, so every input the vector code can meet is
  // checked once per variant.
  Bytes all(256);
  for (int v = 0; v < 256; ++v) all[std::size_t(v)] = std::uint8_t(v);
  rows.darken(all.data(), all.size());
  for (int v = 0; v < 256; ++v) EXPECT_EQ(all[std::size_t(v)], Round_Div(v * 196, 255)) << v;
}

TEST_P(PixelRowsTest, BlendKeyedMatchesTheRoundedWeightedSumAndSkipsKeyPixels) {
  const PixelRows& rows = GetParam();
  struct Key {
    Pixel key;
    std::uint8_t blue, green, red;
  };
  // Each key pairs the Pixel passed to blend_keyed with its bytes as they lie in the row: blue,
  // green, red.
  const Key keys[] = {{kMagenta, 255, 0, 255}, {kWhite, 255, 255, 255}};
  for (const Key& k : keys)
    for (int length : kLengths)
      for (int alpha : {0, 1, 28, 127, 128, 196, 254, 255}) {
        // Target gets 3 bytes (one pixel) more than source. Expected starts as a copy of target,
        // so those bytes must come out unchanged.
        Bytes source = Varied(std::size_t(length) * 3, unsigned(length)), target = Varied(source.size() + 3, 5);
        // Key pixels at the ends, in runs and across the chunk boundary; and a
        // near miss that must blend.
        for (int p : {0, length - 1, length / 2, 254, 255, 256, 257})
          if (p >= 0 && p < length) {
            std::uint8_t* s = &source[std::size_t(p) * 3];
            s[0] = k.blue, s[1] = k.green, s[2] = k.red;
          }
        // Slot 3 is written after the loop above, so it is always the near miss, even for length
        // 7, where length / 2 also picks slot 3. It differs from the key only in the lowest bit of
        // green.
        if (length > 3) source[3 * 3] = k.blue, source[3 * 3 + 1] = std::uint8_t(k.green ^ 1), source[3 * 3 + 2] = k.red;
        Bytes expected = target;
        // The reference leaves a target pixel as it was when all three source bytes equal the key.
        // Otherwise it mixes each byte as alpha parts source and 255 - alpha parts target,
        // rounded. So alpha 0 keeps the target and alpha 255 takes the source.
        for (int p = 0; p < length; ++p) {
          const std::uint8_t* s = &source[std::size_t(p) * 3];
          if (s[0] == k.blue && s[1] == k.green && s[2] == k.red) continue;
          for (int c = 0; c < 3; ++c) {
            std::uint8_t& t = expected[std::size_t(p) * 3 + std::size_t(c)];
            t = std::uint8_t(Round_Div(alpha * s[c] + (255 - alpha) * t, 255));
          }
        }
        // The length is given in pixels, not bytes; alpha and the key go in unchanged.
        rows.blend_keyed(source.data(), target.data(), length, alpha, k.key);
        // ASSERT stops the loops at the first mismatch instead of reporting every length, alpha
        // and key after it.
        ASSERT_EQ(target, expected) << "length " << length << ", alpha " << alpha << ", key " << k.key;
      }
}

TEST_P(PixelRowsTest, SelectTakesThePictureWhereTheMaskIsSetInPlaceOrNot) {
  const PixelRows& rows = GetParam();
  for (int length : kLengths) {
    const std::size_t n = std::size_t(length);
    std::vector<Pixel> picture(n), under(n);
    std::vector<std::uint8_t> mask(n);
    for (int i = 0; i < length; ++i) {
      picture[std::size_t(i)] = Rgb(i, 200, 3);
      under[std::size_t(i)] = Rgb(9, i, 100);
      // The mask is set where i % 3 == 1 or i % 7 == 0. For example, i = 0, 1 and 4 are set, and i
      // = 2 is clear, so the runs of set and clear pixels have uneven lengths.
      mask[std::size_t(i)] = std::uint8_t((i % 3 == 1 || i % 7 == 0) ? 1 : 0);
    }
    std::vector<Pixel> expected(n);
    for (int i = 0; i < length; ++i)
      expected[std::size_t(i)] = mask[std::size_t(i)] ? picture[std::size_t(i)] : under[std::size_t(i)];

    // One guard pixel past the row is preset to kMagenta, and select is given only length pixels.
    // The guard must still hold kMagenta afterwards.
    std::vector<Pixel> out(n + 1, kMagenta);
    rows.select(picture.data(), mask.data(), under.data(), out.data(), length);
    EXPECT_EQ(out.back(), kMagenta) << "written past the row, length " << length;
    out.pop_back();
    EXPECT_EQ(out, expected) << length;

    // Output and under are the same buffer here. The test expects the same result, so a pixel must
    // not be overwritten before it has been read.
    rows.select(picture.data(), mask.data(), under.data(), under.data(), length);  // onto what lies under
    EXPECT_EQ(under, expected) << "in place, length " << length;
  }
}

// Only the variants Runnable_Pixel_Rows returns are instantiated. Each test name carries the
// variant's name.
INSTANTIATE_TEST_SUITE_P(EveryVariant, PixelRowsTest, ::testing::ValuesIn(Runnable_Pixel_Rows()),
                         [](const ::testing::TestParamInfo<PixelRows>& info) { return std::string(info.param.name); });

}  // namespace
