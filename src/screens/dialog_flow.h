// The dialogs that answer through the form-button timer: which dialog is
// open, opening one from a screen action, and returning to the game.
#pragma once

#include <string>

// Key of the dialog whose answer is awaited ("leave game?", "options", ...);
// empty while none.
extern std::string OpenDialog;
// The Hall of Fame upload is to be tried again; its answer runs like a result.
extern bool RetryUpload;

// Builds the dialog of `key` in its slot, shows it animated and darkening,
// sets OpenDialog, clears DialogResult and WideResult and enables
// tmrForm_Buttons. A key this program has no dialog for opens nothing.
void Open_Screen_Dialog(const std::string& key);
// The pause notice in slot 2 (no key, no buttons), darkening.
void Show_Pause_Notice(bool animated);
void Hide_Pause_Notice();
// Back to the level after an in-game dialog: the map drawn again at once, the
// saved timer states restored, tmrGame on when the level runs.
void Return_To_Game();
// tmrForm_Buttons: carries out the answer of the open dialog.
void tmrForm_Buttons_Timer();
