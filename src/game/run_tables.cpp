/*
 * Each table has one spare entry, so slot numbers start at 1.
 */
#include "game/run_tables.h"

std::array<ScorePopup, kPopupSlots + 1> ScorePopups;
std::array<Sparkle, kSparkleSlots + 1> Sparkles;
std::array<KnightMove, kKnightMoveSlots + 1> KnightMoves;
