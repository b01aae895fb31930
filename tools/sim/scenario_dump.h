// The dumps of the scenario runner. Their format is a contract with the
// scenario files: it may only grow by new commands or trailing fields.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// Whole numbers as they are, flags as 1 or 0, singles with up to four decimals.
std::string Single_Text(float value);

void Dump_State(std::ostream& out);
void Dump_Cell(std::ostream& out, int k);
void Dump_Cells(std::ostream& out);   // every cell whose Content is not 0
void Dump_Wells(std::ostream& out);
void Dump_Moves(std::ostream& out);   // active knight moves
void Dump_Popups(std::ostream& out);  // active score pop-ups
