// Game events ask for an in-game hint by raising it; the hint selection of
// the tick shows it once its delay has run out.
#pragma once

// Raises hint h with a delay (frames) at a map point when hints are on, no
// hint has been closed lately, the hint may still show, is not already
// raised and has not just been shown. True when it was raised.
bool Raise_Hint(int h, int delay, int x, int y);
