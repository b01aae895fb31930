// The scenario commands of the online Hall of Fame, run with the game's own
// client code against the server the game would use ([Online] Server= in
// Brivale.ini, or BRIVALE_HOF_SERVER):
//   hof upload NAME SCORE MODE LEVEL DIFF GID PLAYERID  -> "upload ok" / "upload failed"
//   hof fetch                                           -> "fetch ok" / "fetch failed"
//   dump hof internet   -> the 30 rows of the table last fetched:
//                          mode, rank, name, score, level, difficulty
//   hof encode TEXT     -> the form encoding of the rest of the line
// Names and texts are written and printed in UTF-8; they go to the game, and
// so to the server, in Windows-1252.
#pragma once

#include <iosfwd>
#include <string>

#include "scenario_words.h"

// Carries out a line of these commands; false when the line is none of them.
bool Run_Online_Command(const Words& w, const std::string& line, std::ostream& out);
