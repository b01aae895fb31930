// Whether the game loop composes its pictures. A re-run that only checks a
// replay switches drawing off: every rule of every frame still runs, but the
// map cells, the moving pictures (piece in hand, walking knights, pop-ups,
// sparkles), the panel, the wells, the Cauldron, the pointer and the copy to
// the window are skipped. What the rules read is set exactly as with drawing
// (the drawing code that also keeps such state keeps it either way), so a
// level plays the same frames, drawn or not.
#pragma once

struct DrawingSwitch {
  bool on = true;
};
inline DrawingSwitch Drawing;
