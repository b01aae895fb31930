// The sweep as CSV: a header line, then one row per level, difficulty and mode
// (level,difficulty,mode,games,won,win_rate,pieces_laid,cauldron_drops,seconds,score).
#pragma once

#include <string>

#include "sweep.h"

std::string Sweep_Csv(const SweepResult& result);
