/*
 * Sets up, and later restores, the shared drawing switch, clock, Stage and buttons that a
 * windowless replay run needs.
 */
#include "replay/headless_host.h"

#include "core/timing.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/game_buttons.h"

HeadlessReplayHost::HeadlessReplayHost(bool drawing) : drawing_before_(Drawing.on) {
  Drawing.on = drawing;
  Init_Clock(clock_);
  if (Stage.Width() != 800 || Stage.Height() != 600) Stage.CreateAtSize(800, 600);
  Place_Game_Buttons();
}

HeadlessReplayHost::~HeadlessReplayHost() {
  // The clock is cleared only while it is still this host's, so a clock installed since is left
  // alone.
  if (Timing.clock == &clock_) Timing.clock = nullptr;
  Drawing.on = drawing_before_;
}

LoopHostHooks HeadlessReplayHost::Hooks(void (*select_hint)(), void (*serve_hint_bubble)()) {
  LoopHostHooks hooks;
  hooks.Window = &display_;
  hooks.Select_Hint = select_hint;
  hooks.Serve_Hint_Bubble = serve_hint_bubble;
  return hooks;
}
