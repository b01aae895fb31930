// cellsbig.bmp, the map cells (7 x 30 cells of 40 x 34, magenta key), in
// the order the game draws them:
//   1..7     crystal of colour 1..7 (1 the multi-coloured prism)
//   8        empty hex;  9..14 hex with a coloured inlay of colour 2..7
//   15..21   hexes 8..14 marked as the target of the piece in hand
//   22..175  bonus item k (1..22) in glitter phase g (1..7): cell 7k + 14 + g
//   176..182, 183..189  crystal 1..7 in its first and second flash
//   190..196 lock mark of a locked stone of colour 1..7 (drawn over it)
//   197 brown castle, 198 white castle, 199..201 brown castle holding a
//   Knight, Baron or Lord;  202..204 walking Knight, Baron, Lord
// Cells 1..201 share one opaque hexagon, so each covers the one before it.
#pragma once

#include "canvas.h"
#include "keyed.h"

namespace cells {

constexpr keyed::Grid kGrid{7, 30, 40, 34};

canvas::Surface Build();

// Item kind 1..22: its class (1..11) and the colour of its crystal.
int ItemClass(int kind);
int ItemColour(int kind);

}  // namespace cells
