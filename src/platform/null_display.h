// A display without a window, for headless runs and tests: the front image is
// plain memory, events come from a queue the test fills, message boxes are
// recorded instead of shown.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/display.h"

// Stands in for a real display, keeping all its state in memory; the public fields below are what
// a test sets before a call and reads after it.
class NullDisplay : public Display {
 public:
  NullDisplay() : front_(kWindowWidth, kWindowHeight) {}

  Surface& Front() override { return front_; }
  void Present() override {
    Rect d = front_.TakeDirty();
    // Counts only presents that found a changed area on the front image, so presenting with
    // nothing drawn leaves the count unchanged.
    if (!d.Empty()) ++presentations;
  }
  bool Poll_Event(InputEvent& event) override {
    // Events come out in the order the test queued them; false once the queue is empty.
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
  }
  int Desktop_Width() override { return desktop_width; }
  int Desktop_Height() override { return desktop_height; }
  int Desktop_Bits_Per_Pixel() override { return desktop_bits; }
  void Place_Window(int x, int y) override { window_x = x, window_y = y; }
  void Show_Window() override { visible = true; }  // a minimised window stays minimised
  void Hide_Window() override { visible = false; }
  void Minimise_Window() override { minimised = true; }
  void Restore_Window() override { minimised = false; }
  bool Set_Full_Screen(bool on) override {
    full_screen = on;
    return true;
  }
  bool Is_Full_Screen() override { return full_screen; }
  // A drag moves the window by (drag_dx, drag_dy).
  void Drag_Window(int& left, int& top) override {
    ++window_drags;
    // Each drag adds to where the window already is: from window_x 10 with drag_dx 5 the first
    // drag reports 15, the second 20.
    window_x += drag_dx, window_y += drag_dy;
    left = window_x, top = window_y;
  }
  void Set_Title(const std::string& t) override { title = t; }
  void Set_Icon(const Surface&) override {}
  void Message_Box(const std::string& box_title, const std::string& text, bool) override {
    // Title and text joined by "|" so a test checks one string; the third argument is ignored.
    messages.push_back(box_title + "|" + text);
  }
  CursorHandle Create_Cursor(const CursorImage& image) override {
    // An empty image gets 0; other handles count up from 1 and are never handed out twice, since
    // last_cursor only grows.
    if (image.Empty()) return 0;
    cursors[++last_cursor] = image;
    return last_cursor;
  }
  void Destroy_Cursor(CursorHandle cursor) override { cursors.erase(cursor); }
  void Set_Cursor(CursorHandle cursor) override { current_cursor = cursor; }
  void Set_System_Cursor(SystemCursor which) override {
    // A system cursor replaces any custom one, so no custom handle stays current.
    current_cursor = 0;
    system_cursor = which;
  }
  void Show_System_Cursor(bool show) override { cursor_shown = show; }
  const CursorImage* Cursor_Image(CursorHandle cursor) override {
    auto it = cursors.find(cursor);
    // The pointer stays valid until Destroy_Cursor erases that handle, because map entries do not
    // move.
    return it == cursors.end() ? nullptr : &it->second;
  }
  void Mouse_State(int& x, int& y, int& buttons) override {
    x = mouse_x, y = mouse_y, buttons = mouse_buttons;
  }
  int Latched_Mouse_Buttons() override {
    // A click between readings still shows once: mouse_buttons 0 and pressed_buttons 1 give 1, and
    // the next reading gives 0.
    int buttons = mouse_buttons | pressed_buttons;
    pressed_buttons = 0;
    return buttons;
  }
  std::string Clipboard_Text() override { return clipboard; }

  // What a test sets and reads.
  std::deque<InputEvent> events;
  std::vector<std::string> messages;
  int desktop_width = 1024, desktop_height = 768, desktop_bits = 24;
  int window_x = 0, window_y = 0;
  int window_drags = 0, drag_dx = 0, drag_dy = 0;
  bool visible = false, minimised = false, full_screen = false, cursor_shown = true;
  std::string title, clipboard;
  int mouse_x = 0, mouse_y = 0, mouse_buttons = 0;
  int pressed_buttons = 0;  // pressed and released again since the last latched reading
  CursorHandle current_cursor = 0;
  SystemCursor system_cursor = SystemCursor::Arrow;
  int presentations = 0;

 private:
  Surface front_;
  std::map<CursorHandle, CursorImage> cursors;
  CursorHandle last_cursor = 0;
};
