// What the dialog toolkit asks of the window (the front image, the effects,
// the pointers, the clipboard, presentation), what the volume bars do and who
// plays the game's sound requests, filled in by the window object when it is
// created.
#pragma once

class Display;

// Points the dialog toolkit's and the scroll bars' hooks at this window and
// sets the sample table as the player of the game's sound requests;
// `Clear_Host_Hooks` empties them again (the window is going away).
void Fill_Host_Hooks(Display& display);
void Clear_Host_Hooks();
