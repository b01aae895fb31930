// Glitter particles ("Sparkles"): small pictures drawn pixel by pixel over the
// Stage, an opacity picture (A) and a colour picture (B) per size step, both
// cut from the sparkle source picture ("goldglit.bmp"). Steps 1..5 are the
// small sparkles of the game; steps 6..9 the big ones of the level-complete
// sequence.
#pragma once

#include "core/surface.h"

constexpr int kSparkleSteps = 9;
constexpr int kSmallSparkleSteps = 5;
constexpr int kSparkleBox = 26;  // each picture sits in a 26 x 26 slot of the source

// Edge length of the pictures of size step 1..9 (0 outside).
int Sparkle_Size(int step);
// Cuts the pictures of every size step from the sparkle source (a missing
// source leaves them empty: sparkles then draw nothing).
void Build_Sparkle_Pictures();
void Release_Sparkle_Pictures();
// Blends the sparkle of size step `step` onto the target with its top-left
// corner at (x, y): small steps where the opacity a is above 15, big steps
// where it is above 32 with a - 32.
void Blend_Sparkle(Surface& target, int x, int y, int step);

// Frame steps of the game: put back what lay under each drawn sparkle; age
// and move the living ones; save the Stage under each and draw it.
void Erase_Sparkles();
void Step_Sparkles();
void Draw_Sparkles();
// Forgets where sparkles were drawn (their backgrounds belong to the screen
// that is gone).
void Forget_Drawn_Sparkles();
// True while any sparkle lives.
bool Any_Sparkle();
