/*
 * Tests presses against edge bands of the fixed window size and drags the window in windowed mode,
 * then stores the new offsets. During a running level the map is hidden for the drag and is
 * redrawn only if the level still runs afterwards.
 */
#include "app/window_move.h"

#include "app/frm_start.h"
#include "core/app_state.h"
#include "loop/map_drawing.h"
#include "screens/dialog_flow.h"

namespace {
constexpr int kWidth = kWindowWidth, kHeight = kWindowHeight;

bool Game_Running() { return Flags.GameScreen && Flags.LevelRunning && Form && Form->tmrGame.Enabled(); }
}  // namespace

// The right band starts at kWidth - 21 and the bottom band at kHeight - 22; for example, x = 21 is
// in the band and x = 22 is not (unless y is).
bool In_Screen_Edge_Band(int x, int y) { return x < 22 || y < 22 || x > kWidth - 22 || y > kHeight - 23; }

bool In_Dialog_Edge_Band(int x, int y) { return x < 28 || y < 28 || x > kWidth - 28 || y > kHeight - 28; }

// The inner rectangle runs from (23, 22) to (kWidth - 15, kHeight - 16), inclusive; a press
// exactly on those bounds counts as inside.
bool Outside_Game_Inner_Area(int x, int y) { return !(x >= 23 && y >= 22 && x <= kWidth - 15 && y <= kHeight - 16); }

bool Window_Movable() { return !Options.FullScreen; }

void Move_Window() {
  if (!Form || !Window_Movable()) return;
  // The map is not shown while the window travels; the notice says why.
  bool running = Game_Running();
  if (running) {
    Clear_Map(true);
    Show_Pause_Notice(false);
  }
  int left = Environment.WindowOffsetX, top = Environment.WindowOffsetY;
  // Drag_Window starts from the stored offsets and writes the final place back into left and top.
  Form->Window_Display().Drag_Window(left, top);
  // The running state is checked again, so the map is redrawn only when the level still runs after
  // the drag.
  if (running && Game_Running()) {
    Hide_Pause_Notice();
    Draw_Map(true);
  }
  Environment.WindowOffsetX = left;
  Environment.WindowOffsetY = top;
}
