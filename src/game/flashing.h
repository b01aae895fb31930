// Crystals left lying too long start to flash; a flashing crystal vanishes
// when its time runs out unless a bridge takes it first.
#pragma once

// Run once a frame while a level runs: may set one crystal flashing. In the
// Arcade Game any crystal on a free hex that has lain long enough may; in the
// Adventure Game (from level 2) plain crystals on plain hexes may, more
// rarely the more are flashing already and depending on how full the map is.
void Flashing_Start();
