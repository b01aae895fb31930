// The four buttons of the game screen (the large screen buttons of the level):
// 0 leave the game, 1 pause, 2 how to play, 3 options. The loop serves them
// itself while it runs: a press marks the button clicked and hands over to
// the screen-button timer, which halts the level.
#pragma once

#include <array>

#include "gfx/pictures.h"

constexpr int kGameButtonCount = 4;

struct GameButton {
  int X = 0, Y = 0, Width = 87, Height = 37;
  bool Visible = false, Highlighted = false, Clicked = false;
};

struct GameButtonsState {
  std::array<GameButton, kGameButtonCount> Buttons;
  cSpriteBitmaps Sheet;  // "gamebtn.bmp" 3 x 4: normal, highlighted, pressed per row
};
extern GameButtonsState GameButtons;

// Loads the sheet, places the four buttons and draws them on the Stage.
void Place_Game_Buttons();
// Hit box of button b: inset 7 from the left and top, 10 from the right and
// 8 from the bottom, edges included.
bool In_Game_Button(int b, int x, int y);
// The frame step: hover pictures, and a left click on a button.
void Serve_Game_Buttons();
