// Compiling one level source: parse, then validate.
#pragma once

#include <string>

#include "game/levels.h"
#include "source_error.h"

// The file name of level n's source: "level01.txt" .. "level36.txt".
std::string Level_Source_Name(int level_number);

LevelRecord Compile_Level(int level_number, const std::string& text, SourceErrors& errors);
