// Refuses level data that would break the game: colour masks that make a
// draw repeat forever, shape classes beyond the table, knights that can never
// reach a white castle, cells off the map area, texts too long for the file.
#pragma once

#include "game/levels.h"
#include "level_source.h"
#include "source_error.h"

SourceErrors Validate_Level(int level_number, const LevelRecord& level, const LevelLines& lines);

// True when one colour can fill every cell strictly between castles `from`
// and `to` along a line, so that a bridge between them is possible.
bool Bridge_Possible(int level_number, const LevelRecord& level, int from, int to);
