// The pictures of the dialog windows and hint bubbles:
//   bg.bmp       198 x 72: the parchment tile inside every dialog; its
//                first copy (at 32, 32) continues the frame corners' own
//                parchment, and its edges blend into its start so copies
//                join without a seam
//   headers.bmp  1 x 13 cells of 320 x 40 (magenta): the dialog titles
//   scrbull.bmp  2 x 1 cells of 20 x 32 (magenta): the slider knob, plain
//                and under the pointer
//   inhelp.bmp   4 x 1 cells of 323 x 151 (magenta): the hint bubbles:
//                1 pointing down-left, 2 pointing down-right (hints of the
//                wells and stones, and points near the right edge), 3
//                pointing up from the left, 4 pointing up from the right
//                (3 and 4 with their body 40 pixels lower)
//   diffball.bmp 3 x 1 cells of 14 x 14 (magenta): Easy, Normal, Hard
//   replaymk.bmp 2 x 1 cells of 14 x 14 (magenta): the Hall of Fame's mark
//                of a row with a replay to watch, plain and under the pointer
#pragma once

#include "canvas.h"
#include "keyed.h"

namespace dialogs {

constexpr keyed::Grid kTitleGrid{1, 13, 320, 40};
constexpr keyed::Grid kKnobGrid{2, 1, 20, 32};
constexpr keyed::Grid kBubbleGrid{4, 1, 323, 151};
constexpr keyed::Grid kDifficultyGrid{3, 1, 14, 14};
constexpr keyed::Grid kReplayMarkGrid{2, 1, 14, 14};

canvas::Surface Tile();
canvas::Surface Titles();
canvas::Surface Knobs();
canvas::Surface Bubbles();
canvas::Surface DifficultyIcons();
canvas::Surface ReplayMarks();

// The picture of difficulty 0 (Easy), 1 (Normal) or 2 (Hard) in diffball.bmp,
// a 14 x 14 medallion, drawn with its cell's top-left at (x, y): the sheet's
// cells and the Hall of Fame's key to them are drawn with it.
void DifficultyBall(cairo_t* cr, int difficulty, double x, double y);

}  // namespace dialogs
