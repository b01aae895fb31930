// The two questions of the game screen's buttons: leaving the game (it is
// saved) and the pause.
#pragma once

void Compose_Leave_Game(int slot);
// Cancel goes back to the level; the other answer saves the game and opens
// the menu.
void Answer_Leave_Game();
// Any answer goes back to the level, with the level tune that was playing.
void Answer_Game_Paused();
