// The readable source of one level: the map drawn as text, then every other
// field of the level record by name. See assets/levels/README.md.
#pragma once

#include <array>
#include <map>
#include <string>

#include "game/levels.h"
#include "source_error.h"

// Where each part of the level was written, for messages about it.
struct LevelLines {
  std::array<int, 258> cell{};        // line of each cell's token
  std::map<std::string, int> field;   // line of each field
  int Of_Field(const std::string& name) const {
    auto it = field.find(name);
    return it == field.end() ? 0 : it->second;
  }
};

// The map has one line per half row: 27 lines, tokens of three characters at
// character 3 x column, even columns on even lines.
constexpr int kMapLines = 27;
constexpr int kTokenWidth = 3;

LevelRecord Parse_Level_Source(const std::string& text, LevelLines& lines, SourceErrors& errors);

// The map of a level drawn as source text (the inverse of the parser's map
// part), one line per half row.
std::string Draw_Level_Map(const LevelRecord& level);

// Colour letters: m (multi-coloured), r, y, g, b, s, p for colours 1..7.
char Colour_Letter(int colour);
int Colour_Of_Letter(char letter);  // 0 when not a colour letter
