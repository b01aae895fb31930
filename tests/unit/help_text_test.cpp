// The words of the "how to play" pages measured with the fonts they are
// drawn in: every line inside its room and inside the card's gold rule, and
// no two texts of a page touching.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "help_pages.h"
#include "help_text.h"

namespace {

class HelpTextTest : public ::testing::Test {
 protected:
  canvas::Surface surface = canvas::NewSurface(help::kWidth, help::kHeight);
  canvas::Context cr = canvas::NewContext(surface.get());

  std::string Where(const help::Text& text, std::size_t line) {
    return "page " + std::to_string(text.page) + ": \"" + text.lines[line] + "\"";
  }
};

bool Overlap(const help::Extent& a, const help::Extent& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(HelpTextTest, EveryLineFitsItsRoomOnTheCard) {
  for (const help::Text& text : help::Texts()) {
    ASSERT_GE(text.page, 1);
    ASSERT_LE(text.page, 8);
    EXPECT_GE(text.room.left, help::kInnerLeft) << "page " << text.page;
    EXPECT_LE(text.room.right, help::kInnerRight) << "page " << text.page;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      if (!*text.lines[i]) continue;
      SCOPED_TRACE(Where(text, i));
      const help::Extent e = help::LineExtent(cr.get(), text, i);
      EXPECT_GT(e.right - e.left, 0);
      EXPECT_GE(e.left, text.room.left);
      EXPECT_LE(e.right, text.room.right);
      EXPECT_GE(e.top, help::kInnerTop);
      EXPECT_LE(e.bottom, help::kInnerBottom);
    }
  }
}

TEST_F(HelpTextTest, NoTwoTextsOfAPageTouch) {
  const auto& texts = help::Texts();
  for (std::size_t a = 0; a < texts.size(); ++a)
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      if (texts[a].page != texts[b].page) continue;
      for (std::size_t i = 0; i < texts[a].lines.size(); ++i)
        for (std::size_t j = 0; j < texts[b].lines.size(); ++j) {
          if (!*texts[a].lines[i] || !*texts[b].lines[j]) continue;
          EXPECT_FALSE(Overlap(help::LineExtent(cr.get(), texts[a], i), help::LineExtent(cr.get(), texts[b], j)))
              << Where(texts[a], i) << " and " << Where(texts[b], j);
        }
    }
}

// The measure itself: a caption centred near the card's left edge reaches
// past it, as the first wording of page 3's caption did.
TEST_F(HelpTextTest, ACaptionCentredTooNearTheEdgeIsCaught) {
  const help::Text old{3, help::Kind::Caption, 60, 208, {"One colour: the knights cross."}, {help::kInnerLeft, 105}};
  const help::Extent e = help::LineExtent(cr.get(), old, 0);
  EXPECT_LT(e.left, 0);
  EXPECT_GT(e.right, 105);
  const help::Text title{1, help::Kind::Title, help::kWidth / 2.0, 34, {"The Quest"}, help::kFullWidth};
  const help::Extent t = help::LineExtent(cr.get(), title, 0);
  EXPECT_NEAR((t.left + t.right) / 2, help::kWidth / 2.0, 3) << "a title is centred";
  EXPECT_LT(t.top, 34);
  EXPECT_GT(t.bottom, 30);
}

}  // namespace
