// The create dialogs ("create player", "create player 1") and the message
// "create player error" that refuses a name.
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/text_fields.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/game_start.h"
#include "screens/hof_story_screens.h"
#include "screens/name_field.h"
#include "screens/player_dialogs.h"
#include "screens/screen_actions.h"

namespace {
constexpr int kCreateSlot = 1, kErrorSlot = 2;
constexpr int kCancel = 1, kOk = 2;  // buttons 0 and 1
constexpr double kPauseBeforeGameMs = 200;

// The name of the create dialog, checked. A refused name opens the message
// over the dialog and leaves everything else as it was; an accepted one
// becomes the selected player of slot PendingSlot and the dialog closes.
bool Take_New_Player() {
  PlayerDialogs.PendingSlot = First_Free_Slot();
  const std::string name = Take_Name_Field(kCreateSlot);
  int refusal = -1;
  if (name.empty()) refusal = kNameEmpty;
  else if (Find_Player(name) >= 0) refusal = kNameTaken;
  else if (PlayerDialogs.PendingSlot < 0) refusal = kNoRoom;
  if (refusal >= 0) {
    PlayerDialogs.NameError = refusal;
    PlayerDialogs.ReturnDialog = OpenDialog;
    Open_Screen_Dialog("create player error");
    return false;
  }
  Create_Player(PlayerDialogs.PendingSlot, name);
  Hide_Dialog(kCreateSlot, true, true);
  return true;
}

// The first player, just created, starts the game chosen on the menu: the
// saved game of that mode when there is one, else the story.
void Start_With_New_Player() {
  Select_Player(PlayerDialogs.PendingSlot);
  Save_Players();
  Wait(kPauseBeforeGameMs, true);
  if (!Form) return;
  Form->Set_Enabled(false);
  Fade();
  Flags.MenuScreen = false;
  Load_Game();
  if (SavedGamePresent) Start_Game();
  else Start_Story();
  Form->Set_Enabled(true);
}

// The name field of the create dialog takes the keys again.
void Refocus_Name_Field() {
  for (int i = 0; i < kTextFields; ++i) {
    TextFieldRecord& f = Dialogs.TextFields[kCreateSlot][std::size_t(i)];
    if (!f.inUse) continue;
    f.focused = true;
    std::string text = f.text;
    Draw_Text_Field(kCreateSlot, i, text, true);
    return;
  }
}
}  // namespace

void Compose_Create_Player(int slot) {
  Draw_Dialog_Text(slot, "Please enter your name:", 96, 83);
  Add_Name_Field(slot, 116, 120);
}

void Answer_Create_Player() {
  const int result = Dialogs.DialogResult;
  Dialogs.DialogResult = 0;
  if (result == kCancel) {
    Hide_Dialog(kCreateSlot, true, true);
    OpenDialog = "select player";
  } else if (result == kOk && Take_New_Player()) {
    Rebuild_Select_Player();
    OpenDialog = "select player";
  }
}

void Answer_Create_Player_1() {
  const int result = Dialogs.DialogResult;
  Dialogs.DialogResult = 0;
  // The first player cannot be dismissed: only a name goes on.
  if (result == kOk && Take_New_Player()) Start_With_New_Player();
}

void Compose_Create_Player_Error(int slot) {
  switch (PlayerDialogs.NameError) {
    case kNameEmpty: Draw_Dialog_Text(slot, "Please enter a name.", 120, 88); break;
    case kNameTaken: Draw_Dialog_Text(slot, "There is already a player with this name.", 45, 88); break;
    case kNoRoom: Draw_Dialog_Text(slot, "Sorry, there is only room for 10 players.", 50, 88); break;
    default: break;
  }
}

void Answer_Create_Player_Error() {
  Close_Answered_Dialog(kErrorSlot);
  if (PlayerDialogs.NameError == kNoRoom && PlayerDialogs.ReturnDialog == "create player 1") {
    // Ten players and none of them current: no new player can be made, so
    // the first-player dialog gives way to "select player", where one of the
    // ten is chosen (the game button then starts with that player).
    Hide_Dialog(kCreateSlot, true, true);
    Open_Screen_Dialog("select player");
    return;
  }
  OpenDialog = PlayerDialogs.ReturnDialog;
  Refocus_Name_Field();
}
