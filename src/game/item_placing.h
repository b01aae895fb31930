// Putting new bonus items on crystals that lie on lines that could become
// bridges.
#pragma once

#include <cstdint>

// Marks as candidates the plain crystals (without item, not flashing, not
// being removed) on straight lines of at least two cells that lead from a
// castle or knight group to another, one end at least holding knights. Now
// and then the old marks are forgotten first.
void Mark_Item_Candidates();

// Puts one treasure of class up to `grade` on a random candidate whose
// colour suits it, when one can be found.
void Place_Treasure(std::int32_t grade);
// Puts one poison, Cursed Amulet or shield on a random candidate: poisons
// only with grade 1, amulets from grade 2, shields from grade 3 and rarely,
// at most one a level.
void Place_Special_Item(std::int32_t grade);
