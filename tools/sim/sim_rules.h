// The scenario commands that drive the rules of play without the tick:
//   lay K:C [K:C ...]        lay crystals of colour C (1..7) on cells K, then check bridges
//   check [after]            check bridges (after: as after knight arrivals)
//   pass N                   N frames' worth of knight passes
//   place treasure|special [GRADE]   place one item (grade: the level's)
//   flash N                  N frames' worth of flashing starts
//   hint H Field=V ...       set TimesLeft, Triggered, Shown or Delay of hint H
//   dump tick | sounds | hint H
#pragma once

#include <iosfwd>

#include "scenario_words.h"

// Makes the sound effects of the rules audible to `dump sounds`, and gives
// every glyph of every font the same width.
void Start_Rules_Scenario();
// Carries out the line when it is one of the commands above; false otherwise.
bool Run_Rules_Command(const Words& w, std::ostream& out);
