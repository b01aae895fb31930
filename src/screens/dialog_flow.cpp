#include "screens/dialog_flow.h"

#include "core/app_state.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "loop/map_drawing.h"
#include "screens/dialog_catalogue.h"
#include "screens/form_window.h"

std::string OpenDialog;
bool RetryUpload = false;

void Open_Screen_Dialog(const std::string& key) {
  const DialogEntry* entry = Find_Dialog(key);
  if (!entry) return;
  Build_Catalogue_Dialog(*entry);
  if (entry->opening_sound != kNoSound) Dialog_Sound(entry->opening_sound);
  Show_Dialog(entry->slot, true, true);
  OpenDialog = entry->key;
  Dialogs.DialogResult = 0;
  Dialogs.WideResult = 0;
  if (Form) Form->tmrForm_Buttons.Set_Enabled(true);
}

void tmrForm_Buttons_Timer() {
  if (Dialogs.DialogResult != 0 || Dialogs.WideResult != 0 || RetryUpload) {
    // A key without an answer (or no key) leaves the result as it is.
    const DialogEntry* entry = Find_Dialog(OpenDialog);
    if (entry && entry->Answer) entry->Answer();
  }
  // A retry of the upload runs on the next tick with no dialog shown.
  if (!Any_Dialog_Active() && !RetryUpload && Form) Form->tmrForm_Buttons.Set_Enabled(false);
}

void Return_To_Game() {
  if (!Form) return;
  Form->Set_Enabled(false);
  Draw_Map(true);
  Form->tmrForm_Buttons.Set_Enabled(Flags.SavedButtonsTimer);
  Form->tmrForm_Scrollbars.Set_Enabled(Flags.SavedScrollbarsTimer);
  // The game tick takes the window back when it starts; with no level to run
  // nothing would, so the window takes input again here.
  if (Flags.LevelRunning)
    Form->tmrGame.Set_Enabled(true);
  else
    Form->Set_Enabled(true);
}
