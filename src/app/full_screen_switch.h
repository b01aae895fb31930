// Full screen switched by the player: the options dialog's "Full Screen" box
// on OK, and the keys F11 and Alt+Enter on any screen. The new value is the
// option kept in the settings at shutdown.
#pragma once

// Switches to `full_screen` when the display allows the switch and it is not
// in force already. The activation hook is off meanwhile, so that the focus
// changes of the switch do not count as the player leaving the window.
// Returns whether it switched.
bool Switch_Full_Screen(bool full_screen);
