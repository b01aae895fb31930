#include "loop/game_buttons.h"

#include "app/program_folder.h"
#include "game/rule_sounds.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"

GameButtonsState GameButtons;

namespace {
constexpr int kButtonSample = 18;
constexpr int kPlaces[kGameButtonCount][2] = {{600, 500}, {687, 500}, {600, 537}, {687, 537}};

void Draw_Button(int b, bool highlighted) {
  GameButton& button = GameButtons.Buttons[std::size_t(b)];
  GameButtons.Sheet.TransparentDraw(Stage.Picture(), button.X, button.Y, 3 * b + (highlighted ? 2 : 1), false);
  button.Highlighted = highlighted;
  Add_Dirty_Rect(button.X, button.Y, button.Width, button.Height);
}
}  // namespace

void Place_Game_Buttons() {
  GameButtons.Sheet.CreateFromFile(Program_Path("images/gamebtn.bmp"), 3, 4, "", kWhite);
  for (int b = 0; b < kGameButtonCount; ++b) {
    GameButton& button = GameButtons.Buttons[std::size_t(b)];
    button = GameButton{};
    button.X = kPlaces[b][0];
    button.Y = kPlaces[b][1];
    button.Visible = true;
    GameButtons.Sheet.TransparentDraw(Stage.Picture(), button.X, button.Y, 3 * b + 1, false);
  }
}

bool In_Game_Button(int b, int x, int y) {
  const GameButton& button = GameButtons.Buttons[std::size_t(b)];
  return button.X + 7 <= x && x <= button.X + button.Width - 10 && button.Y + 7 <= y &&
         y <= button.Y + button.Height - 8;
}

void Serve_Game_Buttons() {
  for (int b = 0; b < kGameButtonCount; ++b) {
    GameButton& button = GameButtons.Buttons[std::size_t(b)];
    if (!button.Visible) continue;
    bool inside = In_Game_Button(b, GameInput.MouseX, GameInput.MouseY);
    if (GameInput.LeftClick) {
      if (!inside) continue;
      Play_Effect(kButtonSample);
      Draw_Button(b, false);
      button.Clicked = true;
      GameInput.LeftClick = false;
      // The screen-button timer acts on the click: it asks the loop to halt.
      Host_Run_tmrWait();
    } else if (inside != button.Highlighted) {
      Draw_Button(b, inside);
    }
  }
}
