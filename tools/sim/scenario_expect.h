// The scenario command that states what the game must show:
//   expect Name=V ...             game-state values, as `dump state` prints them
//   expect state Name=V ...       the same
//   expect cell K Field=V ...     fields of cell K, as `dump cell K` prints them
//   expect well W Field=V ...     a well, as `dump wells` prints it
//   expect move S Field=V ...     a knight move, as `dump moves` prints it
//   expect popup S Field=V ...    a score pop-up, as `dump popups` prints it
//                                 (a text in quotes, as printed: text="10p";
//                                 spaces in it are single spaces)
//   expect hint H Field=V ...     a hint, as `dump hint H` prints it
//   expect tick Field=V ...       the tick's effects, as `dump tick` prints them
//   expect hand Field=V ...       the piece in hand, as `hand` prints it
//   expect loop Field=V ...       how the frame loop stands, as `dump loop`
//   expect fits SHAPE ROT C,.. N  the fit test, as `fits` prints it (1 or 0)
//   expect move|popup|well S none the dump prints no line for it
//   expect sounds S@V ... | none  the effects heard since the last dump
//                                 (taken, as `dump sounds` takes them)
// Each value is read from the line the dump command prints, so the names are
// the dump's own. A value that differs fails the script with the line, the
// field, the value expected and the value found.
#pragma once

#include <iosfwd>
#include <string>

#include "scenario.h"
#include "scenario_words.h"

// A value the game shows that is not the one the script expects.
struct ExpectationFailed : ScenarioError {
  using ScenarioError::ScenarioError;
};

// Carries out an `expect` line; false when the line is not one. `dump` runs
// one line of the script language and writes what it prints to its stream.
bool Run_Expect_Command(const Words& w, void (*dump)(const std::string& line, std::ostream& out));
