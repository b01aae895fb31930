#include "screens/story_screen.h"

#include <vector>

#include "common/conventions.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
#include "gfx/stage.h"
#include "screens/form_window.h"

namespace {
constexpr int kRectHeight = 18;
constexpr int kFrontWidth = 100;   // columns of the sparkle front
constexpr double kRevealAbove = 0.85;  // chance of a sparkle per column and step: 15 %
constexpr int kRowTries = 18;
constexpr double kStepMs = 4;

bool Story_Stopped() { return Timing.SkipWaits && !Flags.DeactivationPending; }

// Pads the step to kStepMs with a wait that keeps the window alive; a
// deactivation lets the dissolve run on without pauses.
void Pace_Step(double step_start) {
  if (Flags.DeactivationPending) return;
  while (Now_Ms() - step_start < kStepMs && !Timing.SkipWaits) Wait(kStepMs - (Now_Ms() - step_start), true);
}

// Dissolves the rectangle of the Stage at (left, top) onto the window. A is
// the finished picture, B what the window shows; pixels of B are revealed at
// random within a front up to kFrontWidth columns wide that moves right, and
// the columns it leaves behind are copied whole from the Stage. Returns false
// when the story was stopped.
bool Dissolve(Surface& window, int left, int top, int width) {
  cDIBSection finished, shown;
  finished.Create(width, kRectHeight);
  shown.Create(width, kRectHeight);
  finished.LoadPictureBlt(Stage.Picture(), left, top);
  shown.LoadPictureBlt(window, left, top);
  std::vector<bool> revealed(std::size_t(width) * kRectHeight, false);
  const int last = width - 1;
  int low = 0, front = 0;  // first unfinished column; last column in play
  do {
    const double step_start = Now_Ms();
    for (int c = low; c <= front; ++c) {
      if (!(Rnd() > kRevealAbove)) continue;
      int row = 0;
      for (int tries = 0; tries < kRowTries; ++tries) {
        row = Int(Rnd() * kRectHeight);
        if (!revealed[std::size_t(row) * std::size_t(width) + std::size_t(c)]) break;
      }
      revealed[std::size_t(row) * std::size_t(width) + std::size_t(c)] = true;
      const std::uint8_t* from = finished.Pixel_At(c, row);
      std::uint8_t* to = shown.Pixel_At(c, row);
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
    // B's columns go back to the window in the rectangle's own place, so the
    // sparkles line up with the finished columns copied from the Stage.
    if (front > low) shown.PaintPicture(window, left + low, top, front - low, kRectHeight, low, 0);
    // The front grows to kFrontWidth columns, then moves right until it meets
    // the rectangle's last column, then closes. A line narrower than the
    // front (none of the story's is) simply grows and closes.
    if (front >= kFrontWidth || front == last) {
      Blit(window, left + low, top, Stage.Picture(), left + low, top, 1, kRectHeight);
      ++low;
      if (front < last) ++front;
    } else {
      ++front;
    }
    Pace_Step(step_start);
    if (Story_Stopped()) return false;
  } while (low != front);
  return true;
}
}  // namespace

void Show_Story() {
  if (!Form) return;
  Surface& window = Form->Window();
  for (int line = 1; line <= kStoryLineCount; ++line) {
    const StoryLine& story = StoryLines[std::size_t(line)];
    const int w = Text_Width(story.text, kStoryFont);
    const int x = Centred_Text_Left(story.text, kStoryCentre, kStoryFont);
    Draw_Text(story.text, x, story.y, Stage.Picture(), kStoryFont);
    // The reveal covers the glyphs' visible band, a little wider than the text.
    if (!Dissolve(window, x - 1, story.y + 7, w + 4)) return;
  }
}
