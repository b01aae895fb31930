// "start new game?": asked on the progress screen when the player chooses a
// new game while a saved one waits.
#pragma once

void Compose_New_Game(int slot);
// Yes starts the new game; any other answer brings the continue prompt back.
void Answer_New_Game();
