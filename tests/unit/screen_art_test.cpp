// Pieces of the screens' pictures drawn alone by the generator and measured
// against what the game writes and draws over them: the progress map's
// banner against the player's ledger and the mode and difficulty texts (in
// the game's own font 4, read from the build's program folder), the Hall of
// Fame's key to the difficulty balls against the list and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "canvas.h"
#include "core/surface.h"
#include "gfx/fonts.h"
#include "hof_picture.h"
#include "progress_layout.h"
#include "progress_picture.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kTextFont = 4;

std::string Images() {
  const char* bin = std::getenv("BRIVALE_BIN");
  return std::string(bin ? bin : "bin") + "/images";
}

// A piece drawn alone on a clear 800 x 600 picture, where it lies on its screen.
canvas::Surface DrawnAlone(void (*draw)(cairo_t*)) {
  canvas::Surface s = canvas::NewSurface(kWidth, kHeight);
  {
    canvas::Context cr = canvas::NewContext(s.get());
    draw(cr.get());
  }
  cairo_surface_flush(s.get());
  return s;
}

Rect Grown(Rect r, int margin) { return {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin}; }

// Pixels of the piece (any cover at all) inside `area`.
int InkIn(cairo_surface_t* piece, Rect area) {
  const Rect r = Intersect(area, {0, 0, kWidth, kHeight});
  int count = 0;
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) count += canvas::GetPixel(piece, x, y).a > 0;
  return count;
}

// The box of the letters the game draws for `text` at (x, y).
Rect TextInk(const std::string& text, int x, int y, int font) {
  Surface s(kWidth, kHeight, kMagenta);
  Draw_Text(text, x, y, s, font);
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px)
      if (s.At(px, py) != kMagenta) {
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
  return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

Rect ToRect(canvas::Rect r) { return {r.x, r.y, r.w, r.h}; }

class ScreenArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts = FontsState{};
    Load_Fonts(Images(), nullptr);
  }
  void TearDown() override { Fonts = FontsState{}; }
};

// The banner's tails stay out of the player's ledger (drawn over them, they
// would be cut off) and a few pixels away from every mode and difficulty text
// the map can show, while its band still carries the headers.
TEST_F(ScreenArtTest, ProgressBannerKeepsClearOfTheLedgerAndTheTexts) {
  const canvas::Surface banner = DrawnAlone(progress::Banner);
  EXPECT_EQ(InkIn(banner.get(), {300, 70, 200, 30}), 200 * 30) << "the band does not lie under the headers";
  EXPECT_EQ(InkIn(banner.get(), Grown(ToRect(progress::kPlayerPanel), 4)), 0);

  struct Text {
    const char* text;
    int x, y;
  } texts[] = {
      {"Arcade Game", 92, 56},        {"Adventure Game", 81, 56},      {"Difficulty - Easy", 78, 75},
      {"Difficulty - Normal", 70, 75}, {"Difficulty - Hard", 78, 75},   {"Arcade Game", 90, 67},
      {"Adventure Game", 78, 67},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(std::string(t.text) + " at " + std::to_string(t.x) + ", " + std::to_string(t.y));
    const Rect ink = TextInk(t.text, t.x, t.y, kTextFont);
    ASSERT_FALSE(ink.Empty()) << "font 4 draws nothing";
    EXPECT_EQ(InkIn(banner.get(), Grown(ink, 6)), 0);
  }
}

// The key sits in the band between the list area and the buttons, inside the
// page's frame, touching neither.
TEST_F(ScreenArtTest, HallOfFameLegendKeepsClearOfTheListAndTheButtons) {
  const canvas::Surface legend = DrawnAlone(hof::Legend);
  EXPECT_GT(InkIn(legend.get(), {0, 0, kWidth, kHeight}), 300) << "no key drawn";
  const Rect kept_clear[] = {
      {90, 169, 620, 290},   // the list area, restored before each table
      {70, 497, 139, 50},    // the local table's tab
      {227, 497, 139, 50},   // the Internet table's tab
      {593, 497, 139, 50},   // back to the menu
  };
  for (const Rect& r : kept_clear) {
    SCOPED_TRACE(std::to_string(r.x) + ", " + std::to_string(r.y));
    EXPECT_EQ(InkIn(legend.get(), Grown(r, 3)), 0);
  }
  const int frame = 24 + 6;
  EXPECT_EQ(InkIn(legend.get(), {0, 0, kWidth, kHeight}),
            InkIn(legend.get(), {frame, frame, kWidth - 2 * frame, kHeight - 2 * frame}));
}

}  // namespace
