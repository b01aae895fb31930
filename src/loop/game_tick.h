// The game tick: the handler of tmrGame. The first timer event after a level
// is started or resumed enters a loop of frames of at least 25 ms (40 frames
// make a game second) that runs until the level is halted, won or lost; each
// frame reads the mouse, serves the hand, advances the rules, counts the
// score and the clock, redraws what changed and copies only that to the
// window, then lets window events run once. On the progress screen the same
// timer runs the progress map's animation once.
#pragma once

// The tmrGame handler.
void tmrGame_Timer();

// The parts of the loop, for hosts that run frames themselves (the scenario
// runner runs frames back to back, without the pacing).
void Enter_Level_Loop();
// One frame; true when the loop ends after it.
bool Run_Frame(bool pace);
// What the end of the loop settles, then the hand-over to tmrWait.
void Wrap_Up_Loop();
// A new Stage was built: nothing the loop drew on the old one is to be put
// back (the piece in hand, knights, pop-ups, sparkles, changed areas).
void Forget_Moving_Pictures();
