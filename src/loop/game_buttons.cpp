/*
 * Serves the game screen's four large buttons inside the frame loop. Place_Game_Buttons lays them
 * out as a 2 x 2 block covering (600, 500) to (774, 574) and draws them. Each frame,
 * Serve_Game_Buttons redraws a visible button only when its hover state changes. On a left click
 * inside such a button, it plays the press sound, redraws the button unlit and hands it to
 * Click_Game_Button.
 */
#include "loop/game_buttons.h"

#include "dialogs/screen_buttons.h"
#include "game/rule_sounds.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/input_tap.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"

namespace {
constexpr int kPlaces[kGameButtonCount][2] = {{600, 500}, {687, 500}, {600, 537}, {687, 537}};
constexpr int kWidth = 87, kHeight = 37;

void Draw_Button(int b, bool highlighted) {
  ButtonRecord& button = ScreenControls.LargeButtons[std::size_t(b)];
  // The highlight is recorded even with drawing off, so the hover comparison in Serve_Game_Buttons
  // stays in step.
  button.highlighted = highlighted;
  if (!Drawing.on) return;
  Draw_Large_Button(Stage.Picture(), b, highlighted ? kCellHover : kCellNormal);
  Add_Dirty_Rect(button.x, button.y, button.width, button.height);
}
}  // namespace

void Place_Game_Buttons() {
  Hide_Screen_Buttons();
  for (int b = 0; b < kGameButtonCount; ++b) {
    Place_Large_Button(b, kPlaces[b][0], kPlaces[b][1], kWidth, kHeight);
    Draw_Large_Button(Stage.Picture(), b, kCellNormal);
  }
}

void Click_Game_Button(int b) {
  ButtonRecord& button = ScreenControls.LargeButtons[std::size_t(b)];
  if (!button.visible) return;
  button.clicked = true;
  // The screen-button timer acts on the click: it asks the loop to halt
  // (unless the window is disabled at the end of a level).
  if (!Replaying()) Host_Run_tmrWait();
  // The tap comes after the timer has run, so a recorder sees whether the window halted the loop.
  Tap(TapPoint::AfterClick);
}

void Serve_Game_Buttons() {
  for (int b = 0; b < kGameButtonCount; ++b) {
    ButtonRecord& button = ScreenControls.LargeButtons[std::size_t(b)];
    if (!button.visible) continue;
    bool inside = In_Large_Button(b, GameInput.MouseX, GameInput.MouseY);
    if (GameInput.LeftClick) {
      if (!inside) continue;
      Request_Sound(kSoundButtonPress);
      Draw_Button(b, false);
      // The click is consumed here, so no later button in this pass takes it too.
      GameInput.LeftClick = false;
      Click_Game_Button(b);
    } else if (inside != button.highlighted) {
      Draw_Button(b, inside);
    }
  }
}
