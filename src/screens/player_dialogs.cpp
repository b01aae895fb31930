/*
 * Composes and answers the player dialogs. "Select player" shows one radio box per table slot, and
 * its answer selects a player, or records a slot in PendingSlot or a cause in ErrorTitle before
 * opening "create player", "delete player" or "player error". Those dialogs read the shared state
 * when composed. The delete and error answers close the message slot and set OpenDialog back to
 * "select player". Closing "select player" saves the table and returns to the menu.
 */
#include "screens/player_dialogs.h"

#include "dialogs/button_layout.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "persist/player_table.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/screen_actions.h"
#include "screens/screen_flow.h"

PlayerDialogState PlayerDialogs;

namespace {
constexpr int kSelectSlot = 0, kMessageSlot = 1;
// Each answer is 1 shifted left by its button's index, so 1, 32, 64 and 32768 match buttons 0, 5,
// 6 and 15 in kSelectButtons.
constexpr int kClose = 1, kSelect = 32, kNew = 64, kDelete = 32768;  // buttons 0, 5, 6, 15
constexpr int kYes = 512;                                            // button 9
constexpr unsigned kSelectButtons = (1u << 5) | (1u << 6) | (1u << 15) | (1u << 0);
constexpr int kButtonColumnX = 280;
constexpr int kBoxX = 60, kBoxTop = 85, kBoxWidth = 200, kRowHeight = 32, kNameX = 95;

bool Is_Slot(int slot) { return slot >= 0 && slot < kPlayerSlots; }
const PlayerRecord& Player(int slot) { return PlayerTable.Players[std::size_t(slot)]; }

// The slot of the checked radio box on "select player", or -1. Box i stands
// for slot i: the ten boxes are the dialog's first ten.
int Checked_Slot() {
  // Only boxes still in use count, so the boxes of empty slots can never be the checked one.
  const auto& boxes = Dialogs.CheckBoxes[kSelectSlot];
  for (int i = 0; i < kPlayerSlots; ++i)
    if (boxes[std::size_t(i)].inUse && boxes[std::size_t(i)].checked) return i;
  return -1;
}

// No player is current: slot 0's number and id, no name.
void No_Current_Player() {
  // Slot 0's number and id are kept even when slot 0 is empty.
  PlayerTable.PlayerSlot = 0;
  PlayerTable.PlayerNumber = Player(0).Number;
  PlayerTable.PlayerId = Player(0).Id;
  PlayerName.clear();
}

// Closing "select player": the table is written and the menu comes back
// through the fade with the current player's name.
void Close_To_Menu() {
  Save_Players();
  Dialogs.DialogResult = 0;
  if (!Form) {
    Hide_Dialog(kSelectSlot, true, false);
    return;
  }
  // The form and its button timer stay disabled during the hide, fade and menu start, and the form
  // is enabled again afterwards. Without a form, the dialog is only hidden.
  Form->tmrForm_Buttons.Set_Enabled(false);
  Form->Set_Enabled(false);
  Hide_Dialog(kSelectSlot, true, false);
  Fade();
  Start_Menu();
  Form->Set_Enabled(true);
}

void Player_Error(int title) {
  PlayerDialogs.ErrorTitle = title;
  Open_Screen_Dialog("player error");
}
}  // namespace

void Compose_Select_Player(int slot) {
  int gap = -1;
  Layout_Form_Buttons(slot, 0, kSelectButtons, gap, false, kButtonColumnX);
  int boxes[kPlayerSlots];
  for (int s = 0; s < kPlayerSlots; ++s) {
    boxes[s] = Add_Check_Box(slot, kBoxX, kBoxTop + kRowHeight * s, kBoxWidth, true);
    Draw_Dialog_Text(slot, Player(s).Name, kNameX, kBoxTop + 1 + kRowHeight * s);
    if (boxes[s] >= 0 && Player(s).Selected == 1) Draw_Check_Box(slot, boxes[s], true, false);
  }
  // The boxes of empty slots stay drawn but take no clicks. They are taken out
  // of use only once all ten are added, so that no later box takes their place.
  for (int s = 0; s < kPlayerSlots; ++s)
    if (boxes[s] >= 0 && Player(s).Name.empty())
      Dialogs.CheckBoxes[std::size_t(slot)][std::size_t(boxes[s])].inUse = false;
}

void Answer_Select_Player() {
  const int result = Dialogs.DialogResult;
  Dialogs.DialogResult = 0;
  const int checked = Checked_Slot();
  switch (result) {
    case kClose:
      // Close keeps the current player if its slot is still in use, otherwise takes the checked
      // box, otherwise leaves no player current. For example, if the current slot 3 was deleted
      // and box 5 is checked, player 5 is selected.
      if (Is_Slot(PlayerTable.PlayerSlot) && Player(PlayerTable.PlayerSlot).InUse == 1)
        Select_Player(PlayerTable.PlayerSlot);
      else if (checked >= 0)
        Select_Player(checked);
      else
        No_Current_Player();
      Close_To_Menu();
      break;
    case kSelect:
      if (checked < 0) {
        Player_Error(10);
        break;
      }
      Select_Player(checked);
      Close_To_Menu();
      break;
    case kNew:
      // A negative slot means the table is full, and error 11 reports that all 10 places are
      // taken.
      PlayerDialogs.PendingSlot = First_Free_Slot();
      if (PlayerDialogs.PendingSlot < 0) Player_Error(11);
      else Open_Screen_Dialog("create player");
      break;
    case kDelete:
      // PendingSlot is set even to -1, so "delete player" must check it with Is_Slot before using
      // it.
      PlayerDialogs.PendingSlot = checked;
      if (checked < 0) Player_Error(12);
      else Open_Screen_Dialog("delete player");
      break;
    default: break;
  }
}

void Rebuild_Select_Player() {
  const DialogEntry* entry = Find_Dialog("select player");
  if (!entry) return;
  Hide_Dialog(entry->slot, false, false);
  Build_Catalogue_Dialog(*entry, true);
  Show_Dialog(entry->slot, false, false);
}

void Compose_Delete_Player(int slot) {
  const int pending = PlayerDialogs.PendingSlot;
  // A pending slot out of range shows an empty name in the question.
  const std::string name = Is_Slot(pending) ? Player(pending).Name : std::string();
  Draw_Dialog_Text(slot, "Are you sure you would like to", 60, 83);
  Draw_Dialog_Text(slot, "delete player \"" + name + "\"?", 60, 100);
}

void Answer_Delete_Player() {
  const int result = Close_Answered_Dialog(kMessageSlot);
  // Deletes only on Yes and only if the slot is still in use. The rebuild redraws the boxes so the
  // deleted name and its box no longer take clicks.
  if (result == kYes && Is_Slot(PlayerDialogs.PendingSlot) && Player(PlayerDialogs.PendingSlot).InUse == 1) {
    Delete_Player(PlayerDialogs.PendingSlot);
    Rebuild_Select_Player();
  }
  // After any answer, "select player" becomes the open dialog again.
  OpenDialog = "select player";
}

void Compose_Player_Error(int slot) {
  struct Cause {
    int title;
    const char* text;
    int x;
  };
  // An ErrorTitle that is not 10, 11 or 12 draws neither title nor text.
  static constexpr Cause kCauses[] = {{10, "You have not chosen a player.", 84},
                                      {11, "Sorry, there is only room for 10 players.", 50},
                                      {12, "You have not chosen a player to delete.", 50}};
  for (const Cause& c : kCauses) {
    if (c.title != PlayerDialogs.ErrorTitle) continue;
    Draw_Dialog_Title(slot, c.title, 45);
    Draw_Dialog_Text(slot, c.text, c.x, 88);
  }
}

void Answer_Player_Error() {
  Close_Answered_Dialog(kMessageSlot);
  OpenDialog = "select player";
}
