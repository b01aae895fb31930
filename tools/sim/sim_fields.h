// The names the scenario runner reads and writes: cell fields and game
// state, each with its place in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/board.h"

// A cell field: a whole number or a flag.
struct CellField {
  std::string_view name;
  std::int32_t BoardCell::*number = nullptr;
  bool BoardCell::*flag = nullptr;
};

// Every field of the cell record, for `cell K Field=V`.
std::span<const CellField> Cell_Fields();
// The fields `dump cell` prints, in their order.
std::span<const CellField> Dumped_Cell_Fields();
const CellField* Find_Cell_Field(std::string_view name);

// A game-state value: a whole number, a flag, or a list of whole numbers.
struct StateValue {
  std::string_view name;
  std::int32_t* number = nullptr;
  bool* flag = nullptr;
  std::span<std::int32_t> list{};
};

// Every value `dump state` prints, in its order.
std::span<const StateValue> Dumped_State();
// The values `set Name=V` may change.
bool Settable_State(std::string_view name);
const StateValue* Find_State(std::string_view name);
