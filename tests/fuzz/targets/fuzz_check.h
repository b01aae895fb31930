// What every fuzz target uses to state a property: a broken one stops the run
// at once, so that libFuzzer keeps the input that showed it.
#pragma once

inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}
