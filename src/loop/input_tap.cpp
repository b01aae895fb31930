/*
 * The hooks start empty: no replay and no tap function.
 */
#include "loop/input_tap.h"

InputTapHooks Input_Tap;
