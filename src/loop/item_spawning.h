// When new bonus items appear: the chance rises as the wells empty and falls
// as items are placed, so a level's items are spread over its pieces and all
// placed before the wells drop to 20 (treasures) or 30 (special items) pieces.
#pragma once

// The spawning step of a frame (nothing while a knight walks).
void Spawn_Items();
// The chance threshold: an item is placed when a fresh random number is
// above it. `items` is the level's count, `left` those still to place,
// `pieces` the level's pieces in wells 1..3, `stock` what is left of them,
// `reserve` 20 for treasures and 30 for special items.
double Spawn_Threshold(double items, double left, double pieces, double stock, double reserve);
