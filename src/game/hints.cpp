/*
 * Defines the hint table, indexed by hint number 0 through 40.
 */
#include "game/hints.h"

std::array<HintRecord, kHintCount> Hints;
