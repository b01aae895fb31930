// The tale of Brivale as the story screen tells it: fourteen lines, each
// centred on the screen, with the top of its glyph cells.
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
inline constexpr std::array<StoryLine, kStoryLineCount + 1> StoryLines{{
    {0, ""},
    {151, "Long ago the Kingdom of Brivale was bound together by"},
    {169, "bridges of living crystal, drawn from the four Crystal"},
    {187, "Wells. Then a dark frost cracked every bridge, and the"},
    {205, "castles of the realm stood cut off from one another."},
    {234, "The King's knights were scattered across the land,"},
    {252, "each one waiting in a lonely brown castle, with no road"},
    {270, "home to the safety of the white castles of the realm"},
    {288, " -- and the four wells are slowly running dry!"},
    {317, "As keeper of the Crystal Wells, lay the magic crystals"},
    {335, "on the map of each field and build straight bridges"},
    {353, "of one color, so that the knights may cross them"},
    {371, "and come home safely."},
    {400, "Gather your crystals, keeper, and set out to"},
    {418, "bring every knight of Brivale home!"},
}};
