// The scoring rule: straight lines of crystals between castles and knights.
#pragma once

// Looks at every straight line through a fresh crystal (and, in the Arcade
// Game, through a crystal on a waiting bridge) in the three directions of the
// map. A one-coloured line of two or more crystals between a knight group and
// a castle is a knight bridge: a knight starts to walk, its crystals are
// claimed for removal and score. A mixed line between such ends collapses; a
// one-coloured line between two castles or two knight groups waits for a
// knight. Called after a piece is laid (afterArrival false) and after knights
// arrived at castles (true).
void Check_Bridges(bool afterArrival);
