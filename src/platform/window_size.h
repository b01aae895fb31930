// The size a window really has on the screen. SDL's own idea of it can run
// ahead of the desktop: asked for full screen with no window manager to carry
// it out, SDL takes the desktop's size while the window keeps its own. The X
// server knows; elsewhere SDL's idea is all there is.
#pragma once

#include <string>

struct SDL_Window;

void Window_Size_On_Screen(SDL_Window* window, int& w, int& h);

// The text of the X server's resource database (what xrdb holds: "name:\tvalue"
// lines), empty when there is none or the window is not an X window.
std::string Desktop_Resources(SDL_Window* window);
