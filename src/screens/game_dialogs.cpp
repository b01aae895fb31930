/*
 * Draws the leave-game question and carries out the answers of the leave-game and pause dialogs,
 * both of which sit in slot 0.
 */
#include "screens/game_dialogs.h"

#include "audio/music_flow.h"
#include "core/app_state.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "persist/saved_game.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/screen_flow.h"

namespace {
// Answers arrive as 1 << button, so button 0 gives 1.
constexpr int kCancel = 1;  // button 0
}

void Compose_Leave_Game(int slot) {
  Draw_Centred_Dialog_Text(slot, "Do you want to leave the game?", 95);
  Draw_Centred_Dialog_Text(slot, "(Your game will be saved.)", 120);
}

void Answer_Leave_Game() {
  if (Close_Answered_Dialog(0) == kCancel) {
    Return_To_Game();
    return;
  }
  // Any answer other than cancel saves first. The buttons timer and the window are then switched
  // off while the curtain closes and the menu starts, and input returns only at the end.
  Save_Game(true);
  if (!Form) return;
  Form->tmrForm_Buttons.Set_Enabled(false);
  Form->Set_Enabled(false);
  Curtain_Close(Form->Window(), Stage.Picture(), 1);
  Start_Menu();
  Flags.GameScreen = false;
  Flags.LevelRunning = false;
  Form->Set_Enabled(true);
}

void Answer_Game_Paused() {
  Close_Answered_Dialog(0);
  Return_To_Game();
  Resume_Level_Music();
  // The paused flag is cleared only after the level is back and its music has resumed.
  Flags.GamePaused = false;
}
