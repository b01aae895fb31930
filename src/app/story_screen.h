// The story screen's text: fourteen lines of the tale of Brivale, each one
// revealed on the window by a sparkling dissolve that runs from left to right.
#pragma once

#include <array>
#include <string_view>

struct StoryLine {
  int y;  // top of the line's glyph cells on the Stage
  std::string_view text;
};
constexpr int kStoryLineCount = 14;
constexpr int kStoryFont = 4;
constexpr int kStoryCentre = 400;
// Lines 1..14; entry 0 is unused.
extern const std::array<StoryLine, kStoryLineCount + 1> StoryLines;

// Draws each line on the Stage, centred, and dissolves it onto the window.
// A pressed story button (SkipWaits without a pending deactivation) ends the
// story at once; the lines not reached are not drawn. A deactivation does not
// end it: the remaining lines are then revealed without pauses.
void Show_Story();
