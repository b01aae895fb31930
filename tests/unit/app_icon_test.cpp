// The desktop's application icon at every size it is installed in: a round
// picture on transparency in a gold rim, the gem bright against a dark band
// around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app_icon.h"
#include "canvas.h"

namespace {

// Relative luminance (sRGB, 0..1) of a pixel laid over mid grey.
double Luminance(canvas::Pixel p) {
  auto linear = [&](std::uint8_t c) {
    const double v = (c * p.a + 128.0 * (255 - p.a)) / (255.0 * 255.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(AppIconTest, EverySizeIsARoundelOnTransparency) {
  for (int n : appicon::kSizes) {
    SCOPED_TRACE(std::to_string(n) + " px");
    canvas::Surface icon = appicon::Draw(n);
    ASSERT_EQ(canvas::Width(icon.get()), n);
    ASSERT_EQ(canvas::Height(icon.get()), n);
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
      EXPECT_EQ(canvas::GetPixel(icon.get(), x, y).a, 0) << "corner " << x << ", " << y;
    // Opaque from the middle of each side to the middle of the picture.
    for (int i = n / 8; i <= n / 2; ++i)
      for (auto [x, y] : {std::pair{i, n / 2}, {n - 1 - i, n / 2}, {n / 2, i}, {n / 2, n - 1 - i}})
        ASSERT_EQ(canvas::GetPixel(icon.get(), x, y).a, 255) << x << ", " << y;
    // A gold rim (red well above blue) crosses the way in from the top and
    // from the left.
    for (bool from_top : {true, false}) {
      bool gold = false;
      for (int i = 0; i < std::max(2, n / 8); ++i) {
        const canvas::Pixel p = canvas::GetPixel(icon.get(), from_top ? n / 2 : i, from_top ? i : n / 2);
        gold = gold || (p.a > 200 && p.r > p.b + 50);
      }
      EXPECT_TRUE(gold) << (from_top ? "top" : "left");
    }
  }
}

// Down the middle: the bright table of the gem, and above it (between the
// rim and the gem) something dark, at a contrast the eye reads at once.
TEST(AppIconTest, TheGemStandsOutAtEverySize) {
  for (int n : appicon::kSizes) {
    SCOPED_TRACE(std::to_string(n) + " px");
    canvas::Surface icon = appicon::Draw(n);
    double table = 0;  // the brightest of the table (its symbol is dark)
    for (int y = n / 2 - n / 10; y <= n / 2 + n / 10; ++y)
      for (int x = n / 2 - n / 10; x <= n / 2 + n / 10; ++x)
        table = std::max(table, Luminance(canvas::GetPixel(icon.get(), x, y)));
    double darkest = 1;
    for (int y = n / 10; y < n * 0.18; ++y) darkest = std::min(darkest, Luminance(canvas::GetPixel(icon.get(), n / 2, y)));
    EXPECT_GT(table, 0.6);
    EXPECT_GT(Contrast(table, darkest), 7.0);
  }
}

}  // namespace
