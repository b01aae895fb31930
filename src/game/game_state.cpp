/*
 * Defines the single game state that the rules read and change.
 */
#include "game/game_state.h"

GameState Game;
