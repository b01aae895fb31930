// The screens' entry procedures.
#include "screens/screen_flow.h"

#include "audio/music_flow.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/screen_buttons.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "loop/map_drawing.h"
#include "persist/player_table.h"
#include "platform/embedded.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"

namespace {
struct ButtonPlace {
  int x, y;
};
// The menu's five buttons (how to play, Hall of Fame, options, exit, select
// player) and its two large picture buttons (Arcade, Adventure).
constexpr ButtonPlace kMenuButtons[5] = {{527, 413}, {441, 470}, {173, 470}, {92, 413}, {305, 342}};
constexpr ButtonPlace kMenuLargeButtons[2] = {{49, 176}, {571, 176}};
constexpr int kMenuButtonWidth = 189, kMenuButtonHeight = 53;
constexpr int kMenuLargeWidth = 179, kMenuLargeHeight = 207;
}  // namespace

void Build_Screen_Stage(const char* picture) {
  // A missing picture leaves a black screen rather than none.
  if (!Stage.CreateFromPicture(Embedded_Resource(picture))) Stage.CreateAtSize(800, 600);
  Hide_Screen_Buttons();
  for (CheckBoxRecord& box : Dialogs.ScreenCheckBoxes) box.inUse = false;
}

void Show_Screen_Button(int b, int x, int y, int width, int height) {
  Place_Screen_Button(b, x, y, width, height);
  Draw_Screen_Button(Stage.Picture(), b, kCellNormal);
}

void Show_Large_Button(int b, int x, int y, int width, int height) {
  Place_Large_Button(b, x, y, width, height);
  Draw_Large_Button(Stage.Picture(), b, kCellNormal);
}

void Start_Menu() {
  Build_Screen_Stage("menu");
  Load_Screen_Button_Sheet(Program_Path("images/mnubtn.bmp"), 7);
  Load_Large_Button_Sheet(Program_Path("images/mnubtn2.bmp"), 2);
  for (int b = 0; b < 5; ++b)
    Show_Screen_Button(b, kMenuButtons[b].x, kMenuButtons[b].y, kMenuButtonWidth, kMenuButtonHeight);
  for (int b = 0; b < 2; ++b)
    Show_Large_Button(b, kMenuLargeButtons[b].x, kMenuLargeButtons[b].y, kMenuLargeWidth, kMenuLargeHeight);
  // The greeting and the current player's name in font 5, each centred.
  Draw_Text("Welcome", Centred_Text_Left("Welcome", 397, 5), 286, Stage.Picture(), 5);
  Draw_Text(PlayerName, Centred_Text_Left(PlayerName, 399, 5), 306, Stage.Picture(), 5);
  Menu_Music();
  Curtain_Open(Form->Window(), Stage.Picture(), 1);
  Flags.MenuScreen = true;
}
