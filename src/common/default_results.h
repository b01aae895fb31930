// The invented results that fill an empty Hall of Fame: "Wendra" at every
// place, scores strictly falling from place 0 to 14. The local Hall of Fame
// starts from them, and the Internet server pads a mode that has fewer than
// 15 stored results with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kDefaultResultModes = 2;   // 0 Adventure Game, 1 Arcade Game
constexpr int kDefaultResultPlaces = 15; // place 0 is the best
constexpr const char* kDefaultResultName = "Wendra";

struct DefaultResult {
  std::string Name;
  std::int32_t Level = 0;
  std::int32_t Score = 0;
  std::int32_t Difficulty = 0;
};
using DefaultResults = std::array<std::array<DefaultResult, kDefaultResultPlaces>, kDefaultResultModes>;

// Both modes drawn with Rnd(), place 14 first, each place of mode 0 then the
// same place of mode 1. Adventure: base 2500, 3000 a place, up to 2900 more;
// Arcade: base 2000, 2000 a place, up to 1900 more; a score is drawn again
// until it is above the place below.
DefaultResults Draw_Default_Results();
