// The window services the game needs, behind one interface: the real SDL
// window (sdl_display.cpp) and a null one for headless runs (null_display.h).
// Only code under src/platform sees SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/cursor_handle.h"
#include "core/surface.h"
#include "platform/cursor_file.h"

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

// Keys the game reacts to, by our own codes (letters and digits are their
// upper-case ASCII codes).
enum Key : int {
  Key_None = 0,
  Key_Backspace = 8,
  Key_Tab = 9,
  Key_Return = 13,
  Key_Escape = 27,
  Key_Space = 32,
  Key_F1 = 0x101, Key_F2, Key_F3, Key_F4, Key_F5, Key_F6, Key_F7, Key_F8, Key_F9, Key_F10, Key_F11, Key_F12,
  Key_Left = 0x120, Key_Right, Key_Up, Key_Down,
  Key_Other = 0x1FF,
};

enum MouseButton : int { Button_None = 0, Button_Left = 1, Button_Right = 2, Button_Middle = 4 };
enum Modifier : int { Mod_Shift = 1, Mod_Ctrl = 2, Mod_Alt = 4 };

struct InputEvent {
  enum Kind {
    None,
    MouseDown,    // x, y, button, clicks (2 = the second press of a double click)
    MouseUp,      // x, y, button
    MouseMove,    // x, y, buttons held
    KeyDown,      // key, modifiers
    KeyUp,        // key, modifiers
    Character,    // ch: one Windows-1252 character typed
    Activated,    // the window got the focus
    Deactivated,  // the window lost the focus
    Expose,       // the window needs repainting
    CloseRequest, // the window manager or the user asked the program to end
  };
  Kind kind = None;
  int x = 0, y = 0;  // in window pixels (800 x 600), whatever the scaling
  int button = Button_None;
  int clicks = 0;
  int key = Key_None;
  int modifiers = 0;
  bool repeat = false;  // a key held down and repeating
  unsigned char ch = 0;

  bool Is_Input() const {
    return kind == MouseDown || kind == MouseUp || kind == MouseMove || kind == KeyDown ||
           kind == KeyUp || kind == Character;
  }
};

enum class SystemCursor { Arrow, Busy, Text };

class Display {
 public:
  virtual ~Display() = default;

  // The window's front image: copies "to the window" write here; Present shows
  // what changed since the last presentation.
  virtual Surface& Front() = 0;
  virtual void Present() = 0;

  virtual bool Poll_Event(InputEvent& event) = 0;

  // The desktop (the screen the window is on).
  virtual int Desktop_Width() = 0;
  virtual int Desktop_Height() = 0;
  virtual int Desktop_Bits_Per_Pixel() = 0;

  // Window placement and state. The window is borderless and, to the game,
  // 800 x 600: on a large desktop it may really be a whole multiple of that
  // (the picture scaled), centred where the 800 x 600 window would be; places
  // given and reported are always those of the 800 x 600 window.
  virtual void Place_Window(int x, int y) = 0;
  virtual void Show_Window() = 0;
  virtual void Hide_Window() = 0;
  virtual void Minimise_Window() = 0;
  virtual void Restore_Window() = 0;
  // Full screen: the desktop-sized window shows the 800 x 600 image scaled with
  // its aspect kept. Returns false when the system refuses.
  virtual bool Set_Full_Screen(bool on) = 0;
  virtual bool Is_Full_Screen() = 0;
  // The modal move of a window dragged by the mouse: the window follows the
  // pointer as if its caption had been grabbed until the left button is
  // released; left and top receive the window's place afterwards.
  virtual void Drag_Window(int& left, int& top) = 0;
  virtual void Set_Title(const std::string& title) = 0;
  virtual void Set_Icon(const Surface& picture) = 0;

  // A modal message with an OK button. `critical` chooses the error icon.
  virtual void Message_Box(const std::string& title, const std::string& text, bool critical) = 0;

  // Pointers.
  virtual CursorHandle Create_Cursor(const CursorImage& image) = 0;
  virtual void Destroy_Cursor(CursorHandle cursor) = 0;
  virtual void Set_Cursor(CursorHandle cursor) = 0;            // 0 = the system arrow
  virtual void Set_System_Cursor(SystemCursor which) = 0;
  virtual void Show_System_Cursor(bool show) = 0;
  virtual const CursorImage* Cursor_Image(CursorHandle cursor) = 0;

  // Polled mouse state, in window pixels, and whether the buttons are swapped.
  virtual void Mouse_State(int& x, int& y, int& buttons) = 0;
  // The buttons that are down now or were pressed since the last call (a
  // press and release between two readings still counts once), like the
  // asynchronous key state of other desktops. Each call forgets the presses it
  // reported.
  virtual int Latched_Mouse_Buttons() {
    int x = 0, y = 0, buttons = 0;
    Mouse_State(x, y, buttons);
    return buttons;
  }
  virtual bool Buttons_Swapped() { return false; }

  virtual std::string Clipboard_Text() = 0;  // Windows-1252
};

// The real window. Returns null when no video device can be opened.
// `window_scale_setting` is the player's [Display] WindowScale: 0 chooses the
// window's scale from the desktop, 1..3 asks for that factor (see
// window_scale.h).
std::unique_ptr<Display> Create_Sdl_Display(const std::string& title, int window_scale_setting);

// Draws the cursor's opaque pixels with the picture's top-left corner at (x, y)
// of the target (the game tick draws its own pointer this way).
void Draw_Cursor(Display& display, CursorHandle cursor, Surface& target, int x, int y);
