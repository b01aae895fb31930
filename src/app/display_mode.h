// Full screen or windowed. There is no desktop mode switching on Linux:
// "switching the desktop to 800 x 600" is the borderless window covering the
// desktop with the picture scaled, aspect kept. The decisions of when full
// screen is entered and left keep their meaning: taken at window creation when
// the option asks for it, given up (and the window minimised) when the program
// loses the focus, taken again on its return, given up at shutdown.
#pragma once

#include "platform/display.h"

// 2^bits per pixel of the desktop.
std::int64_t Colour_Count(Display& display);

// The desktop size as the program sees it: 800 x 600 while it holds the
// screen in full screen, the real desktop otherwise.
int Screen_Width(Display& display);
int Screen_Height(Display& display);

// (desktop - 800 or 600) / 2, rounded, or 0 when the desktop is not larger.
int Window_Offset(int desktop, int window);
// Re-reads the desktop size and computes the window offsets; a desktop larger
// than 800 x 600 means windowed.
void Compute_Window_Offsets(Display& display);

// The decision at window creation (after "Full Screen" has been read).
void Decide_Display_Mode(Display& display);
// Switches to or from full screen as FullScreen asks and re-places the window
// (what loading the backdrop window does).
void Apply_Display_Mode(Display& display);
void Unload_Backdrop();
// The options dialog's "Full Screen" check box.
void Toggle_Full_Screen(Display& display, bool full_screen);
// Gives the desktop back at shutdown.
void Restore_Desktop(Display& display);
