// The mouse pointers: with custom cursors, the arrow, busy and text pointers
// loaded from images/; without them, the desktop's own.
#pragma once

// Loads cursor set 1 or 2 ("images/pointerN.cur", "hourglaN.cur", "ibeamN.cur").
void Load_Cursor_Set(int set);
// Makes CurrentCursor the pointer again (each wait that processes events does).
void Apply_Current_Cursor();
void Busy_Pointer();
void Arrow_Pointer();
// Over a text field.
void Text_Pointer();
// Shutdown: the system pointer visible, the custom ones destroyed.
void Free_Cursors();
