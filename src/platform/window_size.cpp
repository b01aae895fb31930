/*
 * Reads a window's real size and the X resource text through SDL's window-manager info. It reaches
 * the X server only when SDL was built with X11 and the window is an X window.
 */
#include "platform/window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

void Window_Size_On_Screen(SDL_Window* window, int& w, int& h) {
  SDL_GetWindowSize(window, &w, &h);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in before it is called.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
    w = attributes.width, h = attributes.height;
  }
#endif
}

std::string Desktop_Resources(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  const char* text = XResourceManagerString(info.info.x11.display);
  return text ? text : "";
#else
  (void)window;
  return {};
#endif
}
