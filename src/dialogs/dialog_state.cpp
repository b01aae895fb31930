#include "dialogs/dialog_state.h"

DialogsState Dialogs;

DialogsState::DialogsState() {
  // Button sizes are fixed for the whole run.
  for (auto& slot : FormButtons)
    for (ButtonRecord& b : slot) b.width = kDialogButtonWidth, b.height = kDialogButtonHeight;
  for (auto& slot : WideFormButtons)
    for (ButtonRecord& b : slot) b.width = kWideButtonWidth, b.height = kDialogButtonHeight;
}
