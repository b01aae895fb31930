// Values that live for one run of the game tick and that the rules read or
// set: the length of the last frame, the sparkle-burst counters, the blink of
// the knights panel and the requests to redraw parts of the panel. The tick
// resets them when it is entered.
#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"
#include "game/game_state.h"

struct TickState {
  std::int32_t FrameTime = 0;  // milliseconds the last frame took
  // Frames before cell k (1..257) or the panel icon of rank r may burst again.
  std::array<std::int32_t, kCellCount + 1> CellBursts{};
  std::array<std::int32_t, kRankCount> RankBursts{};
  // Frames the panel icon of each rank still blinks.
  std::array<std::int32_t, kRankCount> RankBlink{};
  bool KnightsPanelChanged = false;  // the knight counts must be redrawn
  bool LivesChanged = false;         // a shield gave a life: the lives picture must be redrawn
};
extern TickState Tick;
