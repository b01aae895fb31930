// The pictures loaded at start-up from images/ and the working surfaces made
// empty at fixed sizes. Everything here lives for the whole run.
#pragma once

#include <array>

#include "gfx/pictures.h"

struct ResourcesState {
  // Files under images/ (a missing file leaves its picture empty).
  cBitmap BgTile;                 // bg.bmp: dialog background tile
  cSpriteBitmaps CellsBig;        // cellsbig.bmp 7 x 30: map cells
  cSpriteBitmaps CellsSmall;      // cellssm.bmp 7 x 9: pieces in the wells
  cSpriteBitmaps CrystalBalls;    // crystalb.bmp 8 x 1
  cSpriteBitmaps KnightSheet;     // knights.bmp 3 x 1: knights by rank
  cSpriteBitmaps ProgressAnim;    // lvlprani.bmp 7 x 3, white key
  cBitmap WellDone;               // welldone.bmp: level completed
  cBitmap TransparentFill;        // trcolor.bmp: plain magenta
  cSpriteBitmaps DifficultyBalls; // diffball.bmp 3 x 1
  cSpriteBitmaps HintBubbles;     // inhelp.bmp 4 x 1
  cBitmap LivesPictures;          // gfailed.bmp
  cBitmap GoldGlitter;            // goldglit.bmp: sparkles
  cSpriteBitmaps ProgressMarkers; // progrtra.bmp 6 x 5, white key
  cSpriteBitmaps DialogHeaders;   // headers.bmp 1 x 13
  cSpriteBitmaps CauldronSheet;   // cauldrop.bmp 2 x 5, white key
  cSpriteBitmaps ScrollBullets;   // scrbull.bmp 2 x 1
  cSpriteBitmaps DialogButtons;   // frmbtn.bmp 3 x 16, white key
  cSpriteBitmaps WideButtons;     // frmbtn2.bmp 3 x 5, white key

  // Working surfaces (tables from 1, entry 0 unused).
  std::array<cBitmap, 31> KnightBackgrounds;   // 40 x 34, one per knight-move slot
  cBitmap HintBackground;                      // 323 x 151
  cBitmap PointerBackground;                   // 32 x 32
  cBitmap WellBackground;                      // 90 x 90
  cBitmap Well4Background;                     // 90 x 35
  cBitmap ScorePanelBackground;                // 113 x 23
  cBitmap ClockPanelBackground;                // 71 x 23
  cBitmap KnightsPanelBackground;              // 114 x 51
  std::array<cBitmap, 101> SparkleBackgrounds; // 26 x 26
  cBitmap HofListBackground;                   // 620 x 290
  std::array<cBitmap, 3> DialogSurfaces;       // the three dialog slots
  std::array<cEasySprite, 3> DialogSprites;
};
extern ResourcesState Resources;

// Loads the files of the resource table and creates the working surfaces,
// calling `step` between groups (the loading indicator).
void Load_Resources(void (*step)());
