// The scenario commands that run the game tick headless:
//   frames N          up to N frames of the tick, back to back (the loop is
//                     entered first when it is not running); when the loop
//                     ends its end is settled and "loop ended after K frames:
//                     won|lost|halted" is printed
//   mouse X Y         the mouse pointer moves to (X, Y) of the window
//   click left|right  a button is pressed and released before the next frame
//   key K             a key is pressed while the level runs: 1..4, F1..F4 or space
//   hand              prints the piece in hand and the Cauldron
#pragma once

#include <iosfwd>

#include "scenario_words.h"

// Carries out the line when it is one of the commands above; false otherwise.
bool Run_Loop_Command(const Words& w, std::ostream& out);
// Forgets a running frame loop and how the last one ended (a new level or
// board starts afresh).
void Leave_Frames();
// `dump loop`: "loop Outcome=O EndedAfter=K", O running while the loop runs,
// won|lost|halted with the frame K of its `frames` command once it ended,
// none before a loop ran on this board.
void Dump_Loop(std::ostream& out);
