// The window's own keys, beside the dialog keys and the game's keys: F11 and
// Alt+Enter switch full screen on every screen, and Esc with no dialog open
// stands for a screen's way out: the Pause button of a running level, the
// Menu button of the progress map, the Hall of Fame and the story. With a
// dialog open Esc keeps its meaning there (it answers the dialog).
#pragma once

#include "platform/display.h"

// F11, or Enter with Alt held.
bool Is_Full_Screen_Key(const InputEvent& event);
// Full screen on or off, as the options dialog's box does with OK; an open
// options dialog shows the new state in its box.
void Full_Screen_Key();

// The screen button Esc stands for on the screen shown (no dialog open): the
// way back to the menu; -1 where there is none (the menu, the game screen,
// a finished game's progress map).
int Escape_Screen_Button();
// Esc with no dialog open. A running level takes it in its next frame as a
// click of its Pause button (the game tick serves its own buttons); other
// screens get their Esc button clicked, and the screen-button timer acts as
// it does after a mouse click.
void Escape_On_Screen();
