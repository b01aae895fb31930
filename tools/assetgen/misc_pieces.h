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

// Progress map and game panel pieces (misc_progress.cpp).
void DrawHeaderLevelWon(const Target& t);
void DrawHeaderContinue(const Target& t);
void DrawHeaderGameCompleted(const Target& t);
void DrawHeaderGameOver(const Target& t);
void DrawHeaderNewGame(const Target& t);
void DrawHeaderRetry(const Target& t);
void DrawNextLevelLabel(const Target& t);
void DrawMilestone1(const Target& t);
void DrawMilestone8(const Target& t);
void DrawMilestone15(const Target& t);
void DrawMilestone22(const Target& t);
void DrawMilestone29(const Target& t);
void DrawMilestone36(const Target& t);
void DrawProgressDecoration(const Target& t);
void DrawLives1(const Target& t);
void DrawLives2(const Target& t);
void DrawLives3(const Target& t);

// Hint bubble pieces and the no-clock sign (misc_hints.cpp).
void DrawHint4(const Target& t);
void DrawHint7(const Target& t);
void DrawHint25(const Target& t);
void DrawHint26(const Target& t);
void DrawHint27(const Target& t);
void DrawCloseNormal(const Target& t);
void DrawCloseLit(const Target& t);
void DrawClosePressed(const Target& t);
void DrawNoClockSign(const Target& t);

}  // namespace misc
