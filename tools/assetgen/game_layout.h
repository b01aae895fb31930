// Where the game screen's parts lie, and the colours the map cells and
// well pieces are blended over at their edges.
#pragma once

#include "art.h"
#include "canvas.h"

namespace game {

// The map area and its lattice: cell picture 40 x 34, columns 31 apart,
// half rows 17.
constexpr canvas::Rect kMapArea{24, 22, 623, 467};
constexpr int kCellW = 40, kCellH = 34;

// The wells (1..3 identical, 4 a single crystal) and their pieces' cells.
constexpr canvas::Rect kWells[5] = {{0, 0, 0, 0}, {671, 65, 90, 90}, {671, 187, 90, 90}, {671, 309, 90, 90},
                                    {671, 437, 90, 35}};
constexpr int kSmallCellW = 22, kSmallCellH = 18;
// The crystal ball's top-left in well w is (676, 122 w - 53): 5 right and
// 4 down from the well's corner.
constexpr int kBallX = 5, kBallY = 4, kBallSize = 80;

// The Crystal Cauldron (its picture is opaque: it carries the screen
// around it).
constexpr canvas::Rect kCauldron{459, 482, 113, 42};

// Panel areas.
constexpr canvas::Rect kScoreArea{199, 514, 113, 23};
constexpr canvas::Rect kClockArea{199, 539, 71, 23};
constexpr canvas::Rect kKnightsPanel{307, 510, 114, 51};
constexpr canvas::Rect kLivesArea{90, 535, 53, 28};
constexpr canvas::Rect kGameButtons[4] = {{600, 500, 87, 37}, {687, 500, 87, 37}, {600, 537, 87, 37}, {687, 537, 87, 37}};

// The ground between the hexes and the floor of the wells, for blending
// anti-aliased edges of pictures drawn there.
constexpr art::Rgb kMapGround = art::FromBytes(46, 60, 44);
constexpr art::Rgb kWellFloor = art::FromBytes(38, 30, 40);

}  // namespace game
