/*
 * Turns game events into hint requests: Raise_Hint checks its conditions and stores the delay and
 * anchor, and the cell form first works out a cell's anchor point.
 */
#include "game/hint_requests.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/rules_options.h"

bool Raise_Hint(int h, int delay, int x, int y) {
  if (h < 0 || h >= kHintCount) return false;
  HintRecord& hint = Hints[std::size_t(h)];
  if (!RulesOptions.ShowHints || Game.HintCooldown != 0 || hint.TimesLeft <= 0 || hint.Triggered || hint.Shown != 0)
    return false;
  // While Triggered stays set, every further raise of this hint returns false.
  hint.Triggered = true;
  hint.Delay = delay;
  hint.AnchorX = x;
  hint.AnchorY = y;
  return true;
}

HintPoint Hint_Point_Of_Cell(int k) {
  if (!Is_Cell(k)) return {};
  return {Board[std::size_t(k)].X + 15, Board[std::size_t(k)].Y + 5};
}

bool Raise_Hint_At_Cell(int h, int delay, int k) {
  if (!Is_Cell(k)) return false;
  const HintPoint p = Hint_Point_Of_Cell(k);
  return Raise_Hint(h, delay, p.X, p.Y);
}
