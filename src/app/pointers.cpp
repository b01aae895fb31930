/*
 * Loads the three custom pointers of a cursor set and switches the window between them and the
 * desktop's own pointers. Busy_Pointer, Arrow_Pointer and Text_Pointer record the chosen pointer
 * in CurrentCursor, and Apply_Current_Cursor puts it back. Free_Cursors undoes everything at
 * shutdown.
 */
#include "app/pointers.h"

#include <string>

#include "core/app_state.h"
#include "app/frm_start.h"
#include "core/program_folder.h"
#include "platform/cursor_file.h"

namespace {
CursorHandle Load(Display& display, const std::string& file) {
  CursorImage image;
  // A file that fails to load gives handle 0, which Use treats as missing and answers with the
  // system pointer.
  if (!Load_Cursor_File(Program_Path("images/" + file), image)) return 0;
  return display.Create_Cursor(image);
}

void Use(CursorHandle cursor, SystemCursor fallback) {
  if (!Form) return;
  Display& display = Form->Window_Display();
  if (Options.CustomCursors) {
    Cursors.CurrentCursor = cursor;
    // This flag tells Free_Cursors to put the system arrow back.
    Cursors.OriginalClassCursorKept = true;
    if (cursor) display.Set_Cursor(cursor);
    else display.Set_System_Cursor(fallback);
  } else {
    display.Set_System_Cursor(fallback);
  }
}
}  // namespace

void Load_Cursor_Set(int set) {
  if (!Form) return;
  Display& display = Form->Window_Display();
  // For example, set 2 loads "pointer2.cur", "hourgla2.cur" and "ibeam2.cur".
  std::string n = std::to_string(set);
  Cursors.ArrowCursor = Load(display, "pointer" + n + ".cur");
  Cursors.BusyCursor = Load(display, "hourgla" + n + ".cur");
  Cursors.TextCursor = Load(display, "ibeam" + n + ".cur");
}

void Apply_Current_Cursor() {
  // Does nothing without custom cursors or before any custom pointer has been chosen.
  if (!Form || !Options.CustomCursors || !Cursors.CurrentCursor) return;
  Form->Window_Display().Set_Cursor(Cursors.CurrentCursor);
}

void Busy_Pointer() { Use(Cursors.BusyCursor, SystemCursor::Busy); }
void Arrow_Pointer() { Use(Cursors.ArrowCursor, SystemCursor::Arrow); }
void Text_Pointer() { Use(Cursors.TextCursor, SystemCursor::Text); }

void Free_Cursors() {
  if (!Form) return;
  Display& display = Form->Window_Display();
  // The window is moved off the custom pointers before they are destroyed below.
  if (Cursors.ArrowCursor) display.Set_Cursor(Cursors.ArrowCursor);
  if (Cursors.OriginalClassCursorKept) display.Set_System_Cursor(SystemCursor::Arrow);
  display.Show_System_Cursor(true);
  for (CursorHandle c : {Cursors.ArrowCursor, Cursors.BusyCursor, Cursors.TextCursor})
    if (c) display.Destroy_Cursor(c);
  // Zeroing the handles makes any later Use fall back to the system pointers.
  Cursors = {};
}
