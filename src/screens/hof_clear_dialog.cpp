/*
 * Asks before the local Hall of Fame is cleared, and on yes refills it with its first contents and
 * prunes the replays that are no longer kept.
 */
#include "screens/hof_clear_dialog.h"

#include "persist/hall_of_fame.h"
#include "replay/replay_store.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"

namespace {
// Button 9 answers with 1 << 9.
constexpr int kYes = 512;  // button 9
}  // namespace

void Compose_Hof_Clear(int slot) {
  Draw_Dialog_Text(slot, "Are you sure you want to clear all", 60, 100);
  Draw_Dialog_Text(slot, "local Hall of Fame results?", 60, 120);
}

void Answer_Hof_Clear() {
  if (Close_Answered_Dialog(1) == kYes) {
    Fill_Default_Hall_Of_Fame();
    // The cleared results' replays are no longer kept.
    Prune_Replays();
  }
  // Every answer, yes or not, hands control back to the options dialog.
  OpenDialog = "options";
}
