// What the buttons of each screen do, carried out by tmrWait with the window's
// input blocked: the first clicked button of the current screen is served.
#pragma once

// Serves the current screen's first clicked button (the end of a level comes
// before any button of the game screen). Returns whether anything was done.
bool Screen_Button_Action();
// The closing curtain from the Stage at 1 ms a step, with which every screen
// that leaves through a button ends.
void Fade();
