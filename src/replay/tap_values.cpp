/*
 * Moves tap-point values between the game's global state and a TapRecord. Capture_Tap reads the
 * fields each point covers while recording, and Apply_Tap writes the same fields back during
 * playback, so the two switches must stay in step field by field. A run start carries the hint
 * options, held buttons, cauldron sound and pending halts. A frame start carries the whole
 * FrameValues, after-click and frame-end records carry only the two halt flags, and a run end
 * carries only its exit. Current_Run_Exit and Current_Level_End sum up how the loop and the level
 * stand.
 */
#include "replay/tap_values.h"

#include "core/app_state.h"
#include "game/game_state.h"
#include "game/rules_options.h"
#include "game/tick_state.h"
#include "loop/loop_state.h"

// Fields the point does not cover keep TapRecord's defaults; kind, seed and digest are never set
// here.
TapRecord Capture_Tap(TapPoint point) {
  TapRecord r;
  r.point = point;
  switch (point) {
    case TapPoint::RunStart:
      r.show_hints = Options.ShowHints;
      r.rules_hints = RulesOptions.ShowHints;
      r.left_held = LoopRun.LeftWasDown;
      r.right_held = LoopRun.RightWasDown;
      r.cauldron_sounding = LoopRun.CauldronSounding;
      r.halt_request = Flags.HaltRequest;
      r.deactivation = Flags.DeactivationPending;
      break;
    case TapPoint::FrameStart:
      r.frame.mouse_x = GameInput.MouseX;
      r.frame.mouse_y = GameInput.MouseY;
      r.frame.left_click = GameInput.LeftClick;
      r.frame.right_click = GameInput.RightClick;
      r.frame.left_down = LoopRun.LeftWasDown;
      r.frame.right_down = LoopRun.RightWasDown;
      r.frame.pause_key = LoopRun.PauseKey;
      r.frame.halt_request = Flags.HaltRequest;
      r.frame.deactivation = Flags.DeactivationPending;
      r.frame.key_well = GameInput.KeyWell;
      r.frame.frame_time = Tick.FrameTime;
      break;
    case TapPoint::AfterClick:
    case TapPoint::FrameEnd:
      r.halt_request = Flags.HaltRequest;
      r.deactivation = Flags.DeactivationPending;
      break;
    case TapPoint::RunEnd: r.exit = Current_Run_Exit(); break;
  }
  return r;
}

// Each case writes exactly the fields the same case of Capture_Tap reads, so a replayed loop sees
// the values the recorded loop saw at that point.
void Apply_Tap(const TapRecord& r) {
  switch (r.point) {
    case TapPoint::RunStart:
      Options.ShowHints = r.show_hints;
      RulesOptions.ShowHints = r.rules_hints;
      LoopRun.LeftWasDown = r.left_held;
      LoopRun.RightWasDown = r.right_held;
      LoopRun.CauldronSounding = r.cauldron_sounding;
      Flags.HaltRequest = r.halt_request;
      Flags.DeactivationPending = r.deactivation;
      break;
    case TapPoint::FrameStart:
      GameInput.MouseX = r.frame.mouse_x;
      GameInput.MouseY = r.frame.mouse_y;
      GameInput.LeftClick = r.frame.left_click;
      GameInput.RightClick = r.frame.right_click;
      LoopRun.LeftWasDown = r.frame.left_down;
      LoopRun.RightWasDown = r.frame.right_down;
      LoopRun.PauseKey = r.frame.pause_key;
      Flags.HaltRequest = r.frame.halt_request;
      Flags.DeactivationPending = r.frame.deactivation;
      GameInput.KeyWell = r.frame.key_well;
      Tick.FrameTime = r.frame.frame_time;
      break;
    case TapPoint::AfterClick:
    case TapPoint::FrameEnd:
      Flags.HaltRequest = r.halt_request;
      Flags.DeactivationPending = r.deactivation;
      break;
    // A run end only reports how the loop ended, so nothing is written back.
    case TapPoint::RunEnd: break;
  }
}

// Won is tested first, so the exit counts as Won when both flags are set; with neither set it is
// Halt.
RunExit Current_Run_Exit() {
  if (LoopRun.ExitWon) return RunExit::Won;
  if (LoopRun.ExitLost) return RunExit::Lost;
  return RunExit::Halt;
}

ReplayLevelEnd Current_Level_End() {
  ReplayLevelEnd end;
  // A win takes precedence over failure, and a failed level and a retry both count as Lost.
  end.ending = Game.LevelWon                            ? LevelEnding::Won
               : Game.LevelFailed || Game.RetryLevel ? LevelEnding::Lost
                                                      : LevelEnding::None;
  end.level_score = Game.LevelScore;
  end.score = Game.Score;
  end.lives = Game.Lives;
  // Summed over every entry, so per-entry counts {2, 0, 3} give 5 knights saved.
  for (std::int32_t n : Game.KnightsSaved) end.knights_saved += n;
  return end;
}
