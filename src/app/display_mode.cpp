/*
 * Switches between windowed and full screen through Display, keeping in DisplayMode the flags that
 * say whether the screen was taken for resolution or for colour depth. Decide_Display_Mode makes
 * the choice at window creation. Apply_Display_Mode performs the switch Options.FullScreen asks
 * for, but only once per Unload_Backdrop, which Toggle_Full_Screen calls first. Restore_Desktop
 * gives the screen back at shutdown, and Colour_Count and the window offsets feed these decisions.
 */
#include "app/display_mode.h"

#include "core/app_state.h"
#include "app/messages.h"
#include "common/conventions.h"

namespace {
bool Holds_Screen(Display& display) {
  // The flags only say a switch was made at some point; Is_Full_Screen tells whether the screen is
  // still held.
  return (DisplayMode.ResolutionChanged || DisplayMode.DepthChanged) && display.Is_Full_Screen();
}

// Taking the screen or giving it back. Returns 1 when it switched, 0 when the
// system refused (after telling the player).
int Switch(Display& display, bool full_screen, bool depth) {
  if (!display.Set_Full_Screen(full_screen)) {
    display.Message_Box(kResolutionErrorTitle, kResolutionErrorMessage, true);
    return 0;
  }
  // Giving the screen back clears neither flag, so Activate and Restore_Desktop can later tell
  // which kind of switch to redo.
  if (full_screen) (depth ? DisplayMode.DepthChanged : DisplayMode.ResolutionChanged) = true;
  return 1;
}
}  // namespace

std::int64_t Colour_Count(Display& display) {
  int bits = display.Desktop_Bits_Per_Pixel();
  if (bits <= 0) return 0;
  // The cap of 62 keeps the shift inside int64: 16 bits give 65536, 24 bits 16777216.
  return std::int64_t(1) << (bits > 62 ? 62 : bits);
}

int Screen_Width(Display& display) { return Holds_Screen(display) ? kWindowWidth : display.Desktop_Width(); }
int Screen_Height(Display& display) { return Holds_Screen(display) ? kWindowHeight : display.Desktop_Height(); }

int Window_Offset(int desktop, int window) {
  // Example: a desktop 1366 wide gives Round_Div(566, 2) = 283; a desktop no larger than the
  // window gives 0.
  return desktop > window ? int(Round_Div(desktop - window, 2)) : 0;
}

void Compute_Window_Offsets(Display& display) {
  Environment.ScreenWidth = Screen_Width(display);
  Environment.ScreenHeight = Screen_Height(display);
  Environment.WindowOffsetX = Window_Offset(Environment.ScreenWidth, kWindowWidth);
  Environment.WindowOffsetY = Window_Offset(Environment.ScreenHeight, kWindowHeight);
  if (Environment.ScreenWidth > kWindowWidth || Environment.ScreenHeight > kWindowHeight) Options.FullScreen = false;
}

void Decide_Display_Mode(Display& display) {
  // Desktops of 15 bits (32768 colours) or more pass; 14 bits (16384) or fewer do not.
  bool enough_colours = Colour_Count(display) > 30000;
  int width = display.Desktop_Width(), height = display.Desktop_Height();
  if (enough_colours && width >= kWindowWidth && height >= kWindowHeight) {
    // A desktop of exactly 800 x 600 counts as full screen with no switch, and the option cannot
    // be changed later.
    if (width == kWindowWidth && height == kWindowHeight) {
      DisplayMode.ResolutionChangeAvailable = false;
      Options.FullScreen = true;
      return;
    }
    DisplayMode.ResolutionChangeAvailable = true;
    if (Options.FullScreen) Switch(display, true, false);
    return;
  }
  // A desktop too small or too poor in colours: the scaled full screen is the
  // only way to show the whole picture.
  Options.FullScreen = false;
  // When the system refuses, the game stays windowed after the refusal message.
  if (Switch(display, true, true)) Options.FullScreen = true;
  DisplayMode.ResolutionChangeAvailable = false;
}

void Apply_Display_Mode(Display& display) {
  // A second call without Unload_Backdrop in between does nothing.
  if (DisplayMode.BackdropLoaded) return;
  int width = display.Desktop_Width(), height = display.Desktop_Height();
  bool larger = width > kWindowWidth || height > kWindowHeight;
  // -1 means no switch was tried; only a successful switch re-places and shows the window.
  int switched = -1;
  if (DisplayMode.DepthChanged) {
    switched = Switch(display, Options.FullScreen, true);
  } else if (!larger || !Options.FullScreen) {
    // A desktop no larger than the window with full screen asked makes no switch here; windowed
    // undoes only a screen taken for resolution.
    if (DisplayMode.ResolutionChanged && !Options.FullScreen) switched = Switch(display, false, false);
  } else {
    switched = Switch(display, true, false);
  }
  if (switched == 1) {
    Compute_Window_Offsets(display);
    display.Place_Window(Environment.WindowOffsetX, Environment.WindowOffsetY);
    display.Show_Window();
  }
  // The pictures are kept in one pixel format whatever the desktop shows, so
  // the stage needs no rebuilding here.
  DisplayMode.BackdropLoaded = true;
}

void Unload_Backdrop() { DisplayMode.BackdropLoaded = false; }

void Toggle_Full_Screen(Display& display, bool full_screen) {
  if (!DisplayMode.ResolutionChangeAvailable || full_screen == Options.FullScreen) return;
  Options.FullScreen = full_screen;
  Unload_Backdrop();
  Apply_Display_Mode(display);
}

void Restore_Desktop(Display& display) {
  // A screen taken for depth is given back with FullScreen false.
  if (DisplayMode.DepthChanged) {
    Options.FullScreen = false;
    Switch(display, false, true);
  } else if (DisplayMode.ResolutionChanged && Options.FullScreen) {
    Options.FullScreen = false;
    Switch(display, false, false);
    // FullScreen is set true again after the screen is given back, so Options.FullScreen still
    // reads true once the desktop is restored.
    Options.FullScreen = true;
  }
}
