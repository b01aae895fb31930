// The knights walking along bridges: each drawn as its rank's walking figure
// (map cells 202..204) at its position, over a saved 40 x 34 background.
#pragma once

void Erase_Knight_Moves();
void Draw_Knight_Moves();
void Forget_Drawn_Knights();
bool Any_Knight_Move();
