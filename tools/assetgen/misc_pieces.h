// Drawing functions of the misc atlas regions, grouped by topic
// (misc_loading.cpp, misc_frames.cpp, misc_progress.cpp, misc_hints.cpp).
// Each draws one region in its own coordinates (origin at its top left).
#pragma once

#include "misc_atlas.h"

namespace misc {

// Loading screen and transitions (misc_loading.cpp).
void DrawLoadingWord(const Target& t);
void DrawLoadingFrame0(const Target& t);
void DrawLoadingFrame1(const Target& t);
void DrawLoadingFrame2(const Target& t);
void DrawCurtain(const Target& t);

// Dialog pieces (misc_frames.cpp).
void DrawTopEdge(const Target& t);
void DrawBottomEdge(const Target& t);
void DrawLeftEdge(const Target& t);
void DrawRightEdge(const Target& t);
void DrawCornerTopLeft(const Target& t);
void DrawCornerTopRight(const Target& t);
void DrawCornerBottomLeft(const Target& t);
void DrawCornerBottomRight(const Target& t);
void DrawCheckOff(const Target& t);
void DrawCheckOn(const Target& t);
void DrawCheckOffLit(const Target& t);
void DrawCheckOnLit(const Target& t);
void DrawTextField(const Target& t);
void DrawScrollTrack(const Target& t);

// A calm stand-in for a picture not designed yet: parchment in a gold
// fillet with the region's purpose lettered small.
void DrawPlaceholder(const Target& t, const char* label);

}  // namespace misc
