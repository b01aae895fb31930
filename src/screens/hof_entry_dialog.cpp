/*
 * Runs the name-entry dialog for a Hall of Fame result. Compose adds a name field, filled with the
 * trimmed player name, and adds an upload check box only when an Internet Hall of Fame is set;
 * Controls keeps both indexes for the answer. The answer reads the name, inserts and saves the
 * result, and stores the upload choice. It then either starts the upload or leaves through
 * Leave_Hall_Of_Fame_Entry. RetryUpload lets the answer run again with no button pressed.
 */
#include "screens/hof_entry_dialog.h"

#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/text_fields.h"
#include "game/game_state.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/record_text.h"
#include "persist/saved_game.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/hof_story_screens.h"
#include "screens/hof_upload.h"
#include "screens/name_field.h"
#include "screens/progress_screen.h"
#include "screens/screen_actions.h"
#include "screens/screen_flow.h"

std::string HofEntryName;

namespace {
constexpr int kSlot = 0;
constexpr int kCancel = 1;  // button 0 or Esc
constexpr int kNameFieldX = 185, kNameFieldY = 150;
constexpr int kBoxX = 60, kBoxY = 198, kBoxWidth = 372;
constexpr int kClosingPauseMs = 300;

struct EntryControls {
  int field = -1, box = -1;
};
// Indexes of the controls Compose added, or -1 when none was added; the answer's helpers read
// them.
EntryControls Controls;

TextFieldRecord* Name_Field() {
  // An out-of-range index, such as -1 from a failed Add_Name_Field, gives null.
  if (Controls.field < 0 || Controls.field >= kTextFields) return nullptr;
  return &Dialogs.TextFields[kSlot][std::size_t(Controls.field)];
}

bool Upload_Checked() {
  if (Controls.box < 0 || Controls.box >= kCheckBoxes) return false;
  return Dialogs.CheckBoxes[kSlot][std::size_t(Controls.box)].checked;
}

// The player is asked again: the empty field takes the focus.
void Ask_Again() {
  Dialog_Sound(kSoundAlert);
  if (TextFieldRecord* field = Name_Field()) {
    field->focused = true;
    std::string text;
    Draw_Text_Field(kSlot, Controls.field, text, true);
  }
  // Clearing the result keeps the dialog open and waiting for another answer.
  Dialogs.DialogResult = 0;
}

}  // namespace

// Input stays off during the fade. A failed level restarts through the progress screen. Otherwise
// a cancel goes to the menu and any other answer to the Hall of Fame, with the screen flags
// cleared.
void Leave_Hall_Of_Fame_Entry(bool cancelled) {
  if (!Form) return;
  Form->tmrForm_Buttons.Set_Enabled(false);
  Form->Set_Enabled(false);
  Fade();
  if (Game.LevelFailed) {
    Restart_After_Game_Over();
    Start_Progress();
  } else {
    if (cancelled) Start_Menu();
    else Start_HoF();
    Flags.ProgressScreen = Flags.GameScreen = Flags.LevelRunning = false;
  }
  Form->Set_Enabled(true);
}

// Gives the same level a new attempt with a score of 0 and 3 lives, starts its recording and
// saves, so the progress screen offers to continue it.
void Restart_After_Game_Over() {
  Game.Score = Game.LevelScore = 0;
  Game.Lives = 3;
  Game.LevelFailed = false;
  Begin_Recorded_Level();
  Save_Game(true);
  Progress.ContinuePrompt = true;
}

void Compose_Hall_Of_Fame_Entry(int slot) {
  Draw_Dialog_Text(slot, "Please enter your name for the Hall of Fame.", 60, 100);
  Draw_Dialog_Text(slot, "Your name:", 80, 150);
  // The field offers the current player's name.
  Controls.field = Add_Name_Field(slot, kNameFieldX, kNameFieldY);
  if (Controls.field >= 0) {
    std::string name = Trim_Spaces(PlayerName);
    Draw_Text_Field(slot, Controls.field, name, false);
  }
  // A freshly built dialog starts with no retry pending.
  RetryUpload = false;
  // Without a server there is nothing to upload to: no box, and the dialog
  // says how one is set.
  if (!Internet_Hof_Set()) {
    Controls.box = -1;
    Draw_Centred_Dialog_Text(slot, "No Internet Hall of Fame is set, so no upload.", 200);
    Draw_Centred_Dialog_Text(slot, "(Set one with [Online] Server= in Brivale.ini.)", 225);
    return;
  }
  Controls.box = Add_Check_Box(slot, kBoxX, kBoxY, kBoxWidth, false);
  if (Controls.box >= 0) Draw_Check_Box(slot, Controls.box, Options.UploadResult, false);
  Draw_Dialog_Text(slot, "Upload result to the Internet Hall of Fame.", 95, 200);
  Draw_Dialog_Text(slot, "(This requires an active Internet connection.)", 72, 225);
}

void Answer_Hall_Of_Fame_Entry() {
  Dialogs.WideResult = 0;  // the dialog has no wide buttons
  const int result = Dialogs.DialogResult;
  // Nothing happens until a button result or a retry arrives.
  if (result == 0 && !RetryUpload) return;
  const bool retrying = RetryUpload;
  // During a retry the result is ignored, so a retry never counts as a cancel.
  const bool cancelled = result == kCancel && !retrying;
  // The box's state is read before the dialog is taken off; a retry keeps
  // the choice already made. Without a server the player's stored choice
  // stays as it is and nothing is uploaded.
  const bool offered = Internet_Hof_Set();
  const bool upload = offered && (retrying ? Options.UploadResult : Upload_Checked());
  if (!cancelled && !retrying) {
    const std::string name = Take_Name_Field(kSlot);
    // An empty name keeps the dialog open: Ask_Again clears the result and gives the field the
    // focus.
    if (name.empty()) {
      Ask_Again();
      return;
    }
    HofEntryName = name;
    Close_Answered_Dialog(kSlot);
    const int place = Insert_Hall_Of_Fame(HofEntryName);
    Save_Hall_Of_Fame();
    // A negative place means the result did not enter the table, so no replay is linked to it.
    if (place >= 0) Link_Hall_Of_Fame_Place(Game.GameMode, place);
  } else {
    Close_Answered_Dialog(kSlot);
  }
  // The stored choice changes only when the box was offered.
  if (offered) Options.UploadResult = upload;
  Wait(kClosingPauseMs, true);
  // A checked box with a name uploads, and a retry uploads again; a cancel never uploads. The
  // upload then decides what follows, so this answer returns here.
  if ((upload && !cancelled) || retrying) {
    Upload_Result();
    return;
  }
  // Cleared before leaving, so the buttons timer no longer runs this answer.
  RetryUpload = false;
  Leave_Hall_Of_Fame_Entry(cancelled);
}
