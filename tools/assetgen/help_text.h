// The words of the eight "how to play" pages: every title, paragraph and
// caption, where it is written and how much room it has on the card. The
// pages draw them from here, and the tests measure them from here with the
// very fonts they are drawn in.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace help {

enum class Kind {
  Title,    // gold small capitals, centred on x
  Body,     // ink, lines from the left edge x
  Caption,  // small faded italics under a picture, centred on x
};

// The columns the letters must stay within.
struct Room {
  double left, right;
};

struct Text {
  int page;  // 1..8
  Kind kind;
  double x, baseline;  // of the first line; see Kind for x
  std::vector<const char*> lines;  // "" leaves a line empty
  Room room;
};

// The writing area of a card: inside its gold rule with a little air.
constexpr double kInnerLeft = 9, kInnerRight = 513, kInnerTop = 9, kInnerBottom = 309;
constexpr Room kFullWidth{kInnerLeft, kInnerRight};

const std::vector<Text>& Texts();

// Where the ink of line `line` of `text` lies on its card.
struct Extent {
  double left, top, right, bottom;
};
Extent LineExtent(cairo_t* cr, const Text& text, std::size_t line);

// Writes all the lines of `text` on the card.
void Write(cairo_t* cr, const Text& text);

}  // namespace help
