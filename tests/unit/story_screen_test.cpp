// The story screen on the started program, headless: where the dissolved lines
// end up on the window, how long the reveal takes, and what stops it.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/screen_buttons.h"

#include "core/app_state.h"
#include "core/timing.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "screens/hof_story_screens.h"
#include "screens/screen_flow.h"
#include "screens/story_screen.h"
#include "support/dialog_fixture.h"
#include "support/progress_fixture.h"

namespace {
constexpr Pixel kBackground = Rgb(10, 20, 30);

// Font 4 replaced by solid glyph blocks in cells 8 x 30 whose top 5 rows are
// transparent: taller than the revealed band, so the band's edges show.
class StoryTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    Surface sheet(16 * 8, 7 * 30);
    for (int cell = 1; cell <= 112; ++cell) {
      const int cx = (cell - 1) % 16 * 8, cy = (cell - 1) / 16 * 30;
      Fill(sheet, {cx, cy, 8, 5}, kMagenta);
      Fill(sheet, {cx, cy + 5, 8, 25}, Glyph_Colour(cell));
    }
    Write_Bytes(home / "font.bmp", Encode_Bmp(sheet));
    ASSERT_TRUE(Fonts.Sheets[kStoryFont].CreateFromFile(home / "font.bmp", 16, 7, "", kMagenta));
    Fonts.FontWidths[kStoryFont].fill(8);
    Hooked() = this;
  }
  void TearDown() override {
    Hooked() = nullptr;
    StartedProgramTest::TearDown();
  }
  static StoryTest*& Hooked() {
    static StoryTest* test = nullptr;
    return test;
  }
  static Pixel Glyph_Colour(int cell) { return Rgb(cell, 50, 60); }
  static int Left(int line) { return Centred_Text_Left(StoryLines[std::size_t(line)].text, kStoryCentre, kStoryFont); }
  static int Width(int line) { return Text_Width(StoryLines[std::size_t(line)].text, kStoryFont); }
  static int Top(int line) { return StoryLines[std::size_t(line)].y; }
  // Whether the window shows the line's middle glyph pixel.
  bool Line_Shown(int line) {
    const int x = Left(line) + Width(line) / 2, y = Top(line) + 15;
    return form->Window().At(x, y) == Stage.Picture().At(x, y) && Stage.Picture().At(x, y) != Story_Background(x, y);
  }
  Pixel Story_Background(int x, int y) const { return background.At(x, y); }

  // Runs the story screen; `event` is sent to the window once, after
  // `after_ms` of the story's own time.
  void Start_Story_With(InputEvent::Kind event, double after_ms) {
    Flags.MenuScreen = false;  // as the menu's action leaves it
    pending = event;
    at_ms = after_ms;
    original_events = Timing.Process_Events;
    Timing.Process_Events = [] {
      StoryTest* t = Hooked();
      if (t->pending != InputEvent::None && t->story_start >= 0 && Now_Ms() - t->story_start >= t->at_ms) {
        const InputEvent::Kind kind = t->pending;
        t->pending = InputEvent::None;
        Send(kind);
      }
      t->original_events();
    };
    Start_Story();
    Timing.Process_Events = original_events;
  }
  static void Send(InputEvent::Kind kind) {
    StoryTest* t = Hooked();
    if (kind != InputEvent::MouseDown) {
      t->form->On_Event(InputEvent{kind});
      return;
    }
    // A click on the story's "back to the menu" button.
    InputEvent e{InputEvent::MouseDown, 74 + 70, 494 + 26, Button_Left, 1};
    t->form->On_Event(e);
    e.kind = InputEvent::MouseUp;
    t->form->On_Event(e);
  }

  Surface background;
  InputEvent::Kind pending = InputEvent::None;
  double at_ms = 0, story_start = -1;
  void (*original_events)() = nullptr;
};

TEST_F(StoryTest, EachLineIsRevealedCentredInItsBandAfterTheDissolve) {
  Stage.CreateAtSize(800, 600);
  Fill(Stage.Picture(), {0, 0, 800, 600}, kBackground);
  Fill(form->Window(), {0, 0, 800, 600}, kBackground);
  const double start = Now_Ms();
  Show_Story();
  double least_ms = 0;
  for (int line = 1; line <= kStoryLineCount; ++line) {
    SCOPED_TRACE(line);
    const int x = Left(line), y = Top(line), w = Width(line);
    ASSERT_GT(w + 4, 100) << "every line is wider than the sparkle front";
    ASSERT_LE(w + 4, 501);
    EXPECT_EQ(x, Round(400 - w / 2.0));
    EXPECT_NE(Stage.Picture().At(x, y + 10), kBackground) << "the text starts at x";
    // The band y + 7 .. y + 24, from x - 1 over w + 3 columns, is finished
    // on the window; the rows just outside it are not revealed. The next
    // line's glyphs reach up to y + 23 on the Stage, drawn after this band
    // was finished, so the band's last rows are compared only for the last
    // line of a paragraph, and the row above only for the first line.
    const bool first = line == 1 || line == 5 || line == 9 || line == 13;
    const bool last = line == 4 || line == 8 || line == 12 || line == 14;
    for (int px = x - 1; px < x + w + 2; ++px) {
      for (int py = y + 7; py < y + (last ? 25 : 23); ++py)
        ASSERT_EQ(form->Window().At(px, py), Stage.Picture().At(px, py)) << px << ", " << py;
      if (first) {
        ASSERT_EQ(form->Window().At(px, y + 6), kBackground) << px;
      }
      if (last) {
        ASSERT_EQ(form->Window().At(px, y + 25), kBackground) << px;
      }
    }
    if (first) {
      EXPECT_NE(Stage.Picture().At(x, y + 6), kBackground) << "the glyphs reach above the band";
    }
    if (last) {
      EXPECT_NE(Stage.Picture().At(x + w - 1, y + 25), kBackground) << "and below it";
    }
    EXPECT_NE(form->Window().At(x, y + 7), kBackground);
    EXPECT_NE(form->Window().At(x + w - 1, y + 22), kBackground);
    EXPECT_EQ(form->Window().At(x - 2, y + 10), kBackground);
    // A band of W columns takes W + 99 steps of at least 4 ms.
    least_ms += 4.0 * (w + 4 + 99);
  }
  EXPECT_GE(Now_Ms() - start, least_ms);
}

TEST_F(StoryTest, APressedStoryButtonStopsTheStoryAndItsActionRuns) {
  // The story's own picture, without any line, for comparison.
  Build_Screen_Stage("story");
  background = Stage.Picture();

  story_start = Now_Ms();
  Start_Story_With(InputEvent::MouseDown, 4.0 * (Width(1) + 4 + 99) + 1000);
  const double took = Now_Ms() - story_start;
  EXPECT_LT(took, 6000) << "the whole story takes more than 20 s";
  EXPECT_TRUE(Line_Shown(1));
  EXPECT_FALSE(Line_Shown(3));
  for (int line = 3; line <= kStoryLineCount; ++line) {
    const int x = Left(line) + Width(line) / 2, y = Top(line) + 15;
    EXPECT_EQ(Stage.Picture().At(x, y), background.At(x, y)) << "line " << line << " is not drawn";
  }
  Run_For(3000);
  EXPECT_FALSE(Flags.StoryScreen);
  EXPECT_TRUE(Flags.MenuScreen);
}

TEST_F(StoryTest, ADeactivationDoesNotStopTheStoryButEndsItsPauses) {
  Build_Screen_Stage("story");
  background = Stage.Picture();
  story_start = Now_Ms();
  Start_Story_With(InputEvent::Deactivated, 1000);
  EXPECT_LT(Now_Ms() - story_start, 3000);
  for (int line = 1; line <= kStoryLineCount; ++line) EXPECT_TRUE(Line_Shown(line)) << line;
  EXPECT_TRUE(Flags.StoryScreen);
}
}  // namespace
