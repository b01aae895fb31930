/*
 * Defines the one TickState object that the game tick and the rules share.
 */
#include "game/tick_state.h"

TickState Tick;
