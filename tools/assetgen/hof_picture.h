// The Hall of Fame screen (800 x 600): the title, the two tables side by
// side (Adventure Game on the left, Arcade Game on the right) with their
// column headings over a ruled list area that looks right empty, a key to
// the difficulty balls after the players' names, and room for the three
// buttons at the foot.
#pragma once

#include "canvas.h"

namespace hof {

canvas::Surface Build();

// The key to the difficulty balls: each ball of diffball.bmp with its name,
// in one line centred on kLegendCentre, in the band between the list area
// (down to y 458) and the buttons (from y 497).
constexpr double kLegendCentre = 400, kLegendBaseline = 482;
void Legend(cairo_t* cr);

}  // namespace hof
