/*
 * The loop's global input and run state. Reset_Loop_Run restores the run's defaults.
 */
#include "loop/loop_state.h"

GameInputState GameInput;
LoopRunState LoopRun;

void Reset_Loop_Run() { LoopRun = {}; }
