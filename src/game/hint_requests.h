// Game events ask for an in-game hint by raising it; the hint selection of
// the tick shows it once its delay has run out.
#pragma once

// Raises hint h with a delay (frames) at a map point when hints are on, no
// hint has been closed lately, the hint may still show, is not already
// raised and has not just been shown. True when it was raised.
bool Raise_Hint(int h, int delay, int x, int y);

// The point a hint about cell k (1..257) is anchored to: 15 pixels in from
// the cell picture's left and 5 down, so that the bubble's tail ends in the
// upper middle of the hexagon (the tail ends 3 pixels below the anchor).
struct HintPoint {
  int X = 0, Y = 0;
};
HintPoint Hint_Point_Of_Cell(int k);

// Raises hint h about cell k as Raise_Hint does, at the cell's hint point.
bool Raise_Hint_At_Cell(int h, int delay, int k);
