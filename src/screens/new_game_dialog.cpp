/*
 * Draws the warning lines of the "start new game?" dialog and acts on the answer. Yes closes the
 * curtain and starts a new game while the window is disabled. Any other result sets the
 * progress-screen flags, asks for the continue prompt and shows the progress screen again.
 */
#include "screens/new_game_dialog.h"

#include "core/app_state.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "screens/dialog_catalogue.h"
#include "screens/form_window.h"
#include "screens/game_start.h"
#include "screens/progress_screen.h"

namespace {
constexpr int kYes = 512;  // button 9
constexpr int kTextX = 60;
constexpr DialogLine kLines[] = {
    {"If you do not continue your saved game", 90},
    {"now, that game will be lost.", 107},
    {"Are you sure you would like to start a", 140},
    {"new game?", 157},
};
}  // namespace

void Compose_New_Game(int slot) { Draw_Dialog_Lines(slot, kTextX, kLines); }

void Answer_New_Game() {
  const int result = Close_Answered_Dialog(0);
  // The dialog has already been closed here, so a missing window only skips what follows.
  if (!Form) return;
  if (result == kYes) {
    Form->Set_Enabled(false);
    Curtain_Close(Form->Window(), Stage.Picture(), 1);
    Start_New_Game();
    Form->Set_Enabled(true);
    return;
  }
  Flags.ProgressScreen = true;
  Progress.ContinuePrompt = true;
  Form->Set_Enabled(true);
  Show_Progress();
}
