// Starting a game: the saved game of the current player and mode, or a new one.
#pragma once

void Start_Game();
void Start_New_Game();
