/*
 * Draws the game's own pointer on the Stage each frame. Draw_Loop_Cursor saves the 32 x 32 Stage
 * area under the pointer into PointerBackground, draws the picture over it and records the area as
 * changed. Erase_Loop_Cursor blits that area back. Only one saved area exists, so each draw must
 * be erased before the Stage under it changes. Read_Mouse_Position keeps CursorHidden in step with
 * the system pointer, and that flag gates drawing.
 */
#include "loop/custom_cursor.h"

#include "core/app_state.h"
#include "gfx/resources.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/input_tap.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "platform/display.h"

namespace {
constexpr int kCursorSize = 32, kHotspotX = 4, kHotspotY = 2;
}

CursorHandle WatchedPointer = 0;

bool Custom_Cursors_On() { return Cursors.CurrentCursor != 0; }

bool Loop_Draws_Pointer() { return Custom_Cursors_On() || (Replaying() && WatchedPointer != 0); }

Rect Loop_Cursor_Rect() { return {LoopRun.CursorX, LoopRun.CursorY, kCursorSize, kCursorSize}; }

void Erase_Loop_Cursor() {
  if (!LoopRun.CursorDrawn) return;
  LoopRun.CursorDrawn = false;
  Blit(Stage.Picture(), LoopRun.CursorX, LoopRun.CursorY, Resources.PointerBackground.Picture(), 0, 0, kCursorSize,
       kCursorSize);
  Add_Dirty_Rect(Loop_Cursor_Rect());
}

void Draw_Loop_Cursor() {
  // CursorHidden is false while the mouse is outside the window and the system pointer shows, so
  // nothing is drawn then.
  if (!GameInput.CursorHidden || !Loop_Draws_Pointer() || !Loop_Host.Window || !Drawing.on) return;
  LoopRun.CursorX = GameInput.MouseX - kHotspotX;
  LoopRun.CursorY = GameInput.MouseY - kHotspotY;
  // The save buffer is created once, when it is not yet 32 pixels wide.
  if (Resources.PointerBackground.Width() != kCursorSize) Resources.PointerBackground.CreateAtSize(kCursorSize, kCursorSize);
  Blit(Resources.PointerBackground.Picture(), 0, 0, Stage.Picture(), LoopRun.CursorX, LoopRun.CursorY, kCursorSize,
       kCursorSize);
  const CursorHandle picture = Replaying() && WatchedPointer ? WatchedPointer : Cursors.CurrentCursor;
  Draw_Cursor(*Loop_Host.Window, picture, Stage.Picture(), LoopRun.CursorX, LoopRun.CursorY);
  Add_Dirty_Rect(Loop_Cursor_Rect());
  LoopRun.CursorDrawn = true;
}

void Read_Mouse_Position() {
  if (!Loop_Host.Window) return;
  int x = 0, y = 0, buttons = 0;
  Loop_Host.Window->Mouse_State(x, y, buttons);
  GameInput.MouseX = x;
  GameInput.MouseY = y;
  if (!Custom_Cursors_On()) return;
  // An x equal to kWindowWidth, or a y equal to kWindowHeight, still counts as inside.
  bool inside = x >= 0 && x <= kWindowWidth && y >= 0 && y <= kWindowHeight;
  if (!inside && GameInput.CursorHidden) {
    Loop_Host.Window->Show_System_Cursor(true);
    GameInput.CursorHidden = false;
  } else if (inside && !GameInput.CursorHidden) {
    Loop_Host.Window->Show_System_Cursor(false);
    GameInput.CursorHidden = true;
  }
}
