// The knights of the three ranks, standing and facing the player: the same
// figure in rising splendour, told apart by silhouette as well as colour.
// Knight: steel, a great helm, a plain shield and a sword. Baron: a blue
// surcoat, a red plume, a shield with a chevron. Lord: gold trim, a crowned
// helm, a red cape and a banner.
#pragma once

#include <cairo.h>

namespace figures {

constexpr int kKnight = 0, kBaron = 1, kLord = 2;

// The figure of `rank` standing on (cx, foot); `height` is from the feet
// to the top of the helm (plume, crown and banner rise above it).
void Knight(cairo_t* cr, int rank, double cx, double foot, double height);

}  // namespace figures
