/*
 * Checks the shared numeric helpers: rounding with halves to even, flooring, rounded integer
 * division, digit-pattern formatting, and the seedable random generators with their 24-bit draws.
 * Each test feeds inputs with results worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/conventions.h"

TEST(Conventions, RoundGoesToEvenOnHalves) {
  struct Case { double x; std::int64_t expected; };
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {0.77, 1}})
    EXPECT_EQ(Round(c.x), c.expected) << c.x;
  // Int floors rather than truncating, so -0.5 gives -1.
  EXPECT_EQ(Int(-0.5), -1);
  EXPECT_EQ(Int(2.999), 2);
}

TEST(Conventions, RoundDivIsExactForWholeNumbers) {
  struct Case { std::int64_t n, d, expected; };
  // Halves go to even here too: 5 / 2 gives 2, 7 / 2 gives 4, and 196 / 255, about 0.77, gives 1.
  for (Case c : {Case{1 * 196, 255, 1}, {255 * 196, 255, 196}, {5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4},
                 {224, 2, 112}, {168, 2, 84}, {1, 3, 0}, {2, 3, 1}})
    EXPECT_EQ(Round_Div(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

TEST(Conventions, FormatFillsPatternsFromTheRight) {
  struct Case { std::int64_t n; const char* pattern; const char* expected; };
  // 0 always prints a digit and # only a needed one, so 0 with ## prints nothing; a backslash
  // makes the next character literal.
  const Case cases[] = {
      {7, "00", "07"},
      {1234, "#\\,###", "1,234"},
      {12345, "###\\;###", "12;345"},
      {1234567, "###\\;###", "1234;567"},  // the leftmost # takes the rest
      {0, "#0", "0"},
      {0, "##", ""},
      {5, "#0", "5"},
      {45, "0:00", "0:45"},                // an unescaped non-digit is a literal too
      {125, "#\\:00", "1:25"},
      {3, "\\-#", "-3"},                  // a literal before the digits
      {-42, "#0", "-42"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.n, c.pattern), c.expected) << c.n << " " << c.pattern;
}

TEST(Conventions, RandomIsUniformInUnitIntervalAndSeedable) {
  Randomize(1234);
  std::vector<double> first;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    double r = Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    if (i < 5) first.push_back(r);
    sum += r;
  }
  // The mean of 10,000 uniform draws must lie within 0.02 of 0.5.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  // The same seed must replay the same sequence.
  Randomize(1234);
  for (double r : first) EXPECT_EQ(Rnd(), r);
  Randomize(1235);
  EXPECT_NE(Rnd(), first[0]);
}

// The 24-bit draws are the floating-point ones cut to 24 bits, draw for draw,
// on both generators.
TEST(Conventions, TopBitsOfADrawAreTheDrawCutTo24Bits) {
  for (std::uint64_t seed : {1ull, 77ull, 0xFFFFFFFFFFFFull}) {
    Randomize(seed);
    Randomize_Decor(seed);
    std::vector<double> draws, decor;
    for (int i = 0; i < 20000; ++i) draws.push_back(Rnd()), decor.push_back(Rnd_Decor());
    Randomize(seed);
    Randomize_Decor(seed);
    for (int i = 0; i < 20000; ++i) {
      // 16777216 is 2 to the 24th, so each 24-bit draw must equal floor(r * 2^24) of the recorded
      // draw at the same position.
      ASSERT_EQ(Rnd_Top24(), std::uint32_t(std::floor(draws[std::size_t(i)] * 16777216.0))) << "draw " << i;
      ASSERT_EQ(Rnd_Decor_Top24(), std::uint32_t(std::floor(decor[std::size_t(i)] * 16777216.0))) << "draw " << i;
    }
  }
}
