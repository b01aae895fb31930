// `frames N`: real frames of the game tick, headless and back to back.
#pragma once

#include <iosfwd>

// Runs up to n frames (entering the frame loop first when it is not
// running). When the loop ends, its end is settled as in the game and a line
// "loop ended after K frames: won|lost|halted" is printed.
void Run_Frames(int n, std::ostream& out);
// Forgets a running frame loop (a new level or board starts afresh).
void Leave_Frames();
