// tmrWait: the runner of screen-button actions, of the hand-over at the end
// of a level and of the pause when the window loses the focus. While it acts
// the window takes no input; it waits for any running Wait to end first.
#pragma once

void tmrWait_Tick();
// The pause after the window lost the focus: on the game screen (unless the
// player paused the game) the dialog timers stop, the map is hidden and the
// pause notice shown; then the window takes input again.
void Pause_On_Deactivation();
