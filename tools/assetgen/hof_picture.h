// The Hall of Fame screen (800 x 600): the title, the two tables side by
// side (Adventure Game on the left, Arcade Game on the right) with their
// column headings over a ruled list area that looks right empty, and room
// for the three buttons at the foot.
#pragma once

#include "canvas.h"

namespace hof {

canvas::Surface Build();

}  // namespace hof
