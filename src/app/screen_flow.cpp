// The screens' entry procedures and the activation handling of the window.
#include "app/screen_flow.h"

#include "app/app_state.h"
#include "app/display_mode.h"
#include "app/frm_start.h"
#include "app/pointers.h"
#include "app/program_folder.h"
#include "audio/music_flow.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "gfx/timing.h"
#include "gfx/transitions.h"
#include "platform/embedded.h"

// Empty until a player is chosen.
std::string PlayerName;

namespace {
struct ButtonPlace {
  int x, y;
};
// The menu's five buttons and its two large picture buttons.
constexpr ButtonPlace kMenuButtons[5] = {{527, 413}, {441, 470}, {173, 470}, {92, 413}, {305, 342}};
// These are the top-left corners where each button picture is drawn on the menu stage.
constexpr ButtonPlace kMenuLargeButtons[2] = {{49, 176}, {571, 176}};

// Rebuilds the Stage from an embedded screen picture; a missing picture
// leaves a black screen rather than none.
void Build_Stage(const char* picture) {
  // If the picture cannot be loaded, an 800x600 stage is made instead, which keeps later drawing
  // and blits valid.
  if (!Stage.CreateFromPicture(Embedded_Resource(picture))) Stage.CreateAtSize(800, 600);
}
}  // namespace

void Start_Menu() {
  Build_Stage("menu");
  cSpriteBitmaps buttons, large_buttons;
  buttons.CreateFromFile(Program_Path("images/mnubtn.bmp"), 3, 7, "", kWhite);
  large_buttons.CreateFromFile(Program_Path("images/mnubtn2.bmp"), 3, 2, "", kWhite);
  for (int b = 0; b < 5; ++b)
    buttons.TransparentDraw(Stage.Picture(), kMenuButtons[b].x, kMenuButtons[b].y, b * 3 + 1, false);
  for (int b = 0; b < 2; ++b)
    large_buttons.TransparentDraw(Stage.Picture(), kMenuLargeButtons[b].x, kMenuLargeButtons[b].y, b * 3 + 1, false);
  // The greeting and the current player's name in font 5, each centred.
  Draw_Text("Welcome", Centred_Text_Left("Welcome", 397, 5), 286, Stage.Picture(), 5);
  // The name is centred on 399 instead of 397; an empty name draws nothing.
  Draw_Text(PlayerName, Centred_Text_Left(PlayerName, 399, 5), 306, Stage.Picture(), 5);
  Menu_Music();
  // The curtain opens before MenuScreen is set, so menu input is not handled while the menu is
  // being revealed.
  Curtain_Open(Form->Window(), Stage.Picture(), 1);
  Flags.MenuScreen = true;
}

void Deactivate() {
  // The hook stays off until Activate turns it back on, so the minimise below is not handled as
  // another focus change.
  Form->Set_Activation_Hook(false);
  if (Flags.StageShown) Blit(Form->Window(), 0, 0, Stage.Picture());
  if (Options.SoundAvailable) Pause_All_Audio();
  // Activate reads this value to decide whether to go back to full screen.
  DisplayMode.FullScreenBeforeDeactivate = Options.FullScreen;
  Display& display = Form->Window_Display();
  // If full screen changed the resolution, or the colour depth was changed, the window is
  // minimised and the display mode is applied again with full screen off.
  if ((DisplayMode.ResolutionChanged && Options.FullScreen) || DisplayMode.DepthChanged) {
    display.Minimise_Window();
    Options.FullScreen = false;
    Unload_Backdrop();
    Apply_Display_Mode(display);
  }
  Flags.DeactivationPending = true;
  // These flags end every running wait and halt the game loop, and tmrWait is enabled to handle
  // the pending deactivation.
  Timing.SkipWaits = true;
  Flags.HaltRequest = true;
  Form->tmrWait.Set_Enabled(true);
}

void Activate() {
  Form->Set_Activation_Hook(false);
  Display& display = Form->Window_Display();
  // This restores full screen only if it was on when the focus was lost.
  if ((DisplayMode.FullScreenBeforeDeactivate && DisplayMode.ResolutionChanged) || DisplayMode.DepthChanged) {
    display.Restore_Window();
    display.Place_Window(Environment.WindowOffsetX, Environment.WindowOffsetY);
    Options.FullScreen = true;
    Unload_Backdrop();
    Apply_Display_Mode(display);
  }
  // The window is placed and shown in every case, whether or not the mode was switched.
  display.Place_Window(Environment.WindowOffsetX, Environment.WindowOffsetY);
  display.Show_Window();
  if (Flags.StageShown) Blit(Form->Window(), 0, 0, Stage.Picture());
  // The button and scroll bar timers go back to their saved states.
  Form->tmrForm_Buttons.Set_Enabled(Flags.SavedButtonsTimer);
  Form->tmrForm_Scrollbars.Set_Enabled(Flags.SavedScrollbarsTimer);
  // tmrGame restarts only when a level or the progress screen is still running.
  if (Flags.GameScreen && Flags.LevelRunning) Form->tmrGame.Set_Enabled(true);
  if (Flags.ProgressScreen && Flags.ProgressRunning) Form->tmrGame.Set_Enabled(true);
  Resume_All_Audio();
  // The hook goes back on only after every step above, so none of them counts as a focus change.
  Form->Set_Activation_Hook(true);
  if (Options.CustomCursors) Apply_Current_Cursor();
}
