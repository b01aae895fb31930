/*
 * Runs a whole level as a loop of frames inside one tmrGame event. Enter_Level_Loop resets the
 * run's state, Run_Frame repeats until it returns true, and Wrap_Up_Loop settles the end and hands
 * over to tmrWait. They must come in that order, since they share LoopRun, Tick, Timing.WaitDepth
 * and the pointer's visibility. Each frame erases the pointer, reads input and runs the rule
 * phases between erasing and redrawing the moving pictures. It then flushes only the changed areas
 * and tests for calm and exit.
 */
#include "loop/game_tick.h"

#include "core/app_state.h"
#include "gfx/resources.h"
#include "gfx/drawing_switch.h"
#include "audio/music_flow.h"
#include "audio/sample_table.h"
#include "common/conventions.h"
#include "game/board.h"
#include "game/flashing.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/knights.h"
#include "game/sparkle_starts.h"
#include "game/tick_state.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "loop/cauldron.h"
#include "loop/cell_processing.h"
#include "loop/cell_sprites.h"
#include "loop/custom_cursor.h"
#include "loop/dirty_rects.h"
#include "loop/hand.h"
#include "loop/input_tap.h"
#include "loop/item_spawning.h"
#include "loop/knight_drawing.h"
#include "loop/level_clock.h"
#include "loop/level_end.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "loop/panel.h"
#include "loop/piece_handling.h"
#include "loop/popup_drawing.h"
#include "loop/score_counting.h"
#include "loop/sparkles.h"
#include "platform/display.h"

namespace {
constexpr int kFrameMs = 25;
constexpr int kFramesPerSecond = 40;

// The edges of both buttons: a button that reads down now (or was pressed
// since the last reading) and read up in the last frame is a click.
void Read_Buttons(bool count_clicks) {
  // In a replay the clicks are written at the tap, so the window's buttons are left alone.
  if (!Loop_Host.Window || Replaying()) return;
  int buttons = Loop_Host.Window->Latched_Mouse_Buttons();
  bool swapped = Loop_Host.Window->Buttons_Swapped();
  // With swapped buttons, the physical right button acts as the game's left.
  bool left = (buttons & (swapped ? Button_Right : Button_Left)) != 0;
  bool right = (buttons & (swapped ? Button_Left : Button_Right)) != 0;
  if (count_clicks) {
    if (left && !LoopRun.LeftWasDown) GameInput.LeftClick = true;
    if (right && !LoopRun.RightWasDown) GameInput.RightClick = true;
  }
  // The state is kept even when clicks are not counted, so a button held on entry must go up
  // before it can click.
  LoopRun.LeftWasDown = left;
  LoopRun.RightWasDown = right;
}

void Count_Down_Hints() {
  if (Game.HintCooldown > 0) --Game.HintCooldown;
  for (HintRecord& hint : Hints)
    if (hint.Shown > 0) --hint.Shown;
}

// Erases in the reverse order of Draw_Moving_Pictures, so each saved background goes back before
// the one beneath it.
void Erase_Moving_Pictures() {
  Erase_Hand();
  Erase_Sparkles();
  Erase_Knight_Moves();
  Erase_Popups();
}

void Draw_Moving_Pictures() {
  Draw_Popups();
  Draw_Knight_Moves();
  Draw_Sparkles();
  if (Game.Carrying) Draw_Hand();
}

// The rules of a frame run between erasing and redrawing the moving pictures, so they change a
// Stage free of them.
void Game_Phases() {
  Count_Down_Hints();
  Erase_Moving_Pictures();
  Loss_Blink();
  Handle_Piece();
  Spawn_Items();
  Flashing_Start();
  Test_Level_End();
  // Both get the frame's place in the current second, 1..40.
  Count_Score(LoopRun.FrameInSecond);
  Run_Clock(LoopRun.FrameInSecond);
  Step_Popups();
  Step_Sparkles();
  Knight_Pass();
  Process_Cells();
  Update_Panel();
  Draw_Moving_Pictures();
}

void Flush_To_Window() {
  if (!Loop_Host.Window || !Drawing.on) {
    Clear_Dirty_Rects();
    return;
  }
  Surface& window = Loop_Host.Window->Front();
  Flush_Dirty_Rects(window, Stage.Picture());
  // While the in-game help shows, only the recorded areas reach the window.
  if (Flags.InGameHelpShown) return;
  for (int k = 1; k <= kCellCount; ++k)
    if (Board[std::size_t(k)].Dirty) Copy_Cell_To_Window(k, window);
  Copy_Popups_To_Window();
  Copy_Hand_To_Window();
}

// The calm test, with the upkeep that shares its pass over the cells and the
// counters.
void Calm_Pass() {
  // Runs after Flush_To_Window, so a cell's Dirty mark is dropped only once its picture has
  // reached the window.
  bool removing = false;
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (cell.Removing) removing = true;
    else cell.Dirty = false;
  }
  for (auto& burst : Tick.CellBursts)
    if (burst > 0) --burst;
  for (auto& burst : Tick.RankBursts)
    if (burst > 0) --burst;
  for (auto& blink : Tick.RankBlink)
    if (blink > 0) --blink;
  Free_Finished_Popups();
  // The board is calm when no cell is being removed and no knight move, pop-up or sparkle remains.
  // Exit_Test waits for this.
  LoopRun.BoardCalm = !removing && !Any_Knight_Move() && !Any_Popup() && !Any_Sparkle();
}

// While the frame waits out its 25 ms, the pointer and the piece in hand keep
// following the mouse: both are redrawn at once where it moved.
void Follow_Mouse_While_Waiting(int& kept_x, int& kept_y) {
  // Acts only when something follows the mouse (a custom pointer or a carried piece), and never in
  // a replay.
  if ((!Custom_Cursors_On() && !Game.Carrying) || Flags.InGameHelpShown || !Loop_Host.Window || Replaying()) return;
  Read_Mouse_Position();
  if (GameInput.MouseX == kept_x && GameInput.MouseY == kept_y) return;
  Rect cursor_before = Loop_Cursor_Rect();
  bool cursor_was_drawn = LoopRun.CursorDrawn;
  Erase_Loop_Cursor();
  Erase_Hand();
  if (Game.Carrying) {
    Follow_Mouse(GameInput.MouseX, GameInput.MouseY);
    Draw_Hand();
  }
  Draw_Loop_Cursor();
  Surface& window = Loop_Host.Window->Front();
  // These copies go straight to the window, because this frame's flush has already run.
  Copy_Hand_To_Window();
  // The old pointer area is copied as well, so the window drops the pointer where it was.
  if (cursor_was_drawn) Blit(window, cursor_before.x, cursor_before.y, Stage.Picture(), cursor_before.x, cursor_before.y,
                             cursor_before.w, cursor_before.h);
  if (LoopRun.CursorDrawn) {
    Rect now = Loop_Cursor_Rect();
    Blit(window, now.x, now.y, Stage.Picture(), now.x, now.y, now.w, now.h);
  }
  // The areas are on the window already.
  Clear_Dirty_Rects();
  kept_x = GameInput.MouseX;
  kept_y = GameInput.MouseY;
}

// The frame's work in milliseconds; the rules get it held in their range.
// A replay gives the rules the recorded length instead: how long this
// machine took is none of their business then.
std::int32_t Measure_Frame() {
  // Both ends are rounded, so the result is the whole milliseconds since Run_Frame began.
  std::int32_t measured = std::int32_t(Now_Ms_Rounded() - Round(LoopRun.FrameStart));
  if (!Replaying()) Tick.FrameTime = Frame_Time_For_Rules(measured);
  return measured;
}

void Pace_Frame() {
  const std::int32_t measured = Measure_Frame();
  // Example: 18 ms of work leaves a wait of 7 ms; 25 ms or more means no wait at all.
  if (measured >= kFrameMs) return;
  int kept_x = GameInput.MouseX, kept_y = GameInput.MouseY;
  // Balanced by the decrement below. SkipWaits is cleared after the wait, so a skip ends only this
  // wait.
  ++Timing.WaitDepth;
  double start = Now_Ms();
  const double wait_ms = kFrameMs - measured;
  while (Now_Ms() - start < wait_ms) {
    Follow_Mouse_While_Waiting(kept_x, kept_y);
    if (Timing.SkipWaits) break;
    Host_Do_Events();
    // The clock is given only the time still left, so the loop comes back to follow the mouse
    // before the deadline.
    if (Timing.clock) Timing.clock->Idle(wait_ms - (Now_Ms() - start));
  }
  Timing.SkipWaits = false;
  --Timing.WaitDepth;
}

void Per_Second_Step() {
  // FrameInSecond runs 1..40. The 41st frame resets it to 1 and performs the once-a-second work.
  if (++LoopRun.FrameInSecond <= kFramesPerSecond) return;
  LoopRun.FrameInSecond = 1;
  Count_Down_Loss();
  Level_Second_Music(Host_Music_Fade_Running());
}

bool Exit_Test() {
  // While the help shows, the halt, win and loss flags keep their last values.
  if (!Flags.InGameHelpShown) {
    // A halt, win or loss ends the loop only once the board is calm and no points are waiting to
    // be counted.
    bool settled = LoopRun.BoardCalm && Game.PendingPoints == 0;
    LoopRun.ExitHalt = Flags.HaltRequest && settled;
    LoopRun.ExitWon = Game.LevelWon && settled;
    LoopRun.ExitLost = Game.LevelFailed && settled;
  }
  // A pending deactivation halts at once, without waiting for calm.
  if (Flags.DeactivationPending) LoopRun.ExitHalt = true;
  return LoopRun.ExitHalt || LoopRun.ExitWon || LoopRun.ExitLost;
}

void Reset_Tick_Values() {
  Reset_Loop_Run();
  Tick = {};
  // The knights panel is drawn in full on the fourth frame.
  Tick.KnightsPanelChanged = true;
  Cauldron.CauldronFrame = 0;
  Cauldron.NoRoom = false;
}
}  // namespace

void Enter_Level_Loop() {
  Game.TickActive = true;
  Flags.LevelRunning = true;
  Game.EndStage = 0;
  GameInput.KeyWell = 0;
  Game.EmptyHandedAtLoss = false;
  // Balanced by the decrement in Wrap_Up_Loop.
  ++Timing.WaitDepth;
  // The pointer counts as hidden from the start. Read_Mouse_Position shows it again if the mouse
  // is outside.
  GameInput.CursorHidden = true;
  // A watched replay leaves the window's pointer to the one who watches.
  if (Custom_Cursors_On() && Loop_Host.Window && !Replaying()) Loop_Host.Window->Show_System_Cursor(false);
  Reset_Tick_Values();
  Build_Sparkle_Pictures();
  // In a replay this value is written at the RunStart tap instead.
  if (!Replaying()) LoopRun.CauldronSounding = Cauldron_Loop_Sounding();
  // A button already held does not count as a click.
  Read_Buttons(false);
  Host_Set_Window_Enabled(true);
  Tap(TapPoint::RunStart);
  Resume_Cauldron();
}

bool Run_Frame(bool pace) {
  LoopRun.FrameStart = Now_Ms();
  Erase_Loop_Cursor();
  // In a replay the mouse position is written at the FrameStart tap instead.
  if (!Replaying()) Read_Mouse_Position();
  Read_Buttons(true);
  Tap(TapPoint::FrameStart);
  // With the help shown the rules stand still: clicks serve only the hint bubble and are then
  // dropped.
  if (Flags.InGameHelpShown) {
    if (Loop_Host.Serve_Hint_Bubble) Loop_Host.Serve_Hint_Bubble();
    GameInput.LeftClick = GameInput.RightClick = false;
  } else if (Options.ShowHints && !LoopRun.ExitHalt && !LoopRun.ExitWon && !LoopRun.ExitLost &&
             Game.HintCooldown == 0 && Game.EndStage == 0 && !Flags.HaltRequest && !Game.LevelWon &&
             !Drop_Cost_Showing()) {
    // A new hint is chosen only when hints are on, the cooldown is over, nothing is ending or
    // halting and no drop cost shows.
    if (Loop_Host.Select_Hint) Loop_Host.Select_Hint();
  }
  if (!Flags.InGameHelpShown) Game_Phases();
  // Drawn after the phases so it lies over everything; it is erased first thing next frame.
  Draw_Loop_Cursor();
  Flush_To_Window();
  if (!Flags.InGameHelpShown) Calm_Pass();
  Host_Do_Events();
  // Without pacing the frame is still measured, so Tick.FrameTime follows the real work.
  if (pace) Pace_Frame();
  else Measure_Frame();
  Tap(TapPoint::FrameEnd);
  Per_Second_Step();
  return Exit_Test();
}

void Wrap_Up_Loop() {
  // The pointer leaves both the Stage and the window before the system pointer returns, so no copy
  // of it stays behind.
  if (Loop_Draws_Pointer() && GameInput.CursorHidden) {
    Rect area = Loop_Cursor_Rect();
    bool drawn = LoopRun.CursorDrawn;
    Erase_Loop_Cursor();
    if (Loop_Host.Window) {
      if (drawn) Blit(Loop_Host.Window->Front(), area.x, area.y, Stage.Picture(), area.x, area.y, area.w, area.h);
      Loop_Host.Window->Show_System_Cursor(true);
    }
    Clear_Dirty_Rects();
  }
  Release_Sparkle_Pictures();
  if (Options.SoundOn && !Flags.DeactivationPending) Stop_Cauldron_Loop();
  Settle_Lost_Level();
  Tap(TapPoint::RunEnd);
  // LevelRunning stays set only when the loop ended on a halt request.
  Flags.LevelRunning = Flags.HaltRequest;
  Flags.HaltRequest = false;
  Game.TickActive = false;
  Host_Stop_tmrGame();
  --Timing.WaitDepth;
  Host_Set_Window_Enabled(true);
  Host_Run_tmrWait();
}

void Forget_Moving_Pictures() {
  Hand.Drawn = false;
  Forget_Drawn_Sparkles();
  Forget_Drawn_Knights();
  Forget_Drawn_Popups();
  Clear_Dirty_Rects();
}

void tmrGame_Timer() {
  if (Custom_Cursors_On() && Loop_Host.Window) Loop_Host.Window->Set_Cursor(Cursors.CurrentCursor);
  if (Flags.GameScreen) {
    Enter_Level_Loop();
    // The whole level runs inside this one timer event.
    while (!Run_Frame(true)) {
    }
    Wrap_Up_Loop();
  } else if (Flags.ProgressScreen) {
    if (Loop_Host.Show_Progress) Loop_Host.Show_Progress();
    Host_Stop_tmrGame();
  }
}
