// The story screen (800 x 600): a page with a title and a calm band for the
// fourteen lines of the tale (x 150..650, y 151..442), illuminated margins,
// a crown over crossed swords, and room for the two buttons.
#pragma once

#include "canvas.h"

namespace story {

canvas::Surface Build();

}  // namespace story
