/*
 * Compiles one level's source: it parses the text and, only when parsing reported no errors,
 * replaces errors with the validator's findings, returning the parsed record in either case.
 */
#include "level_compiler.h"

#include <cstdio>

#include "level_source.h"
#include "level_validator.h"

std::string Level_Source_Name(int level_number) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.txt", level_number);
  return name;
}

LevelRecord Compile_Level(int level_number, const std::string& text, SourceErrors& errors) {
  LevelLines lines;
  LevelRecord level = Parse_Level_Source(text, lines, errors);
  if (errors.empty()) errors = Validate_Level(level_number, level, lines);
  return level;
}
