/*
 * The shared options copy; hints stay on until the program copies options in.
 */
#include "game/rules_options.h"

RulesOptionsState RulesOptions;
