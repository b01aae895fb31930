// What the rules take from the player's options. The program copies them in
// when it reads the options and whenever the player changes them.
#pragma once

struct RulesOptionsState {
  bool ShowHints = true;
};
extern RulesOptionsState RulesOptions;
