/*
 * Keeps the error line in a file-local string. Tell_Replay_Error stores the line and opens the
 * dialog, and composing the dialog then draws it centred.
 */
#include "screens/replay_error_dialog.h"

#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"

namespace {
constexpr int kLineY = 95;
std::string ErrorLine;
}  // namespace

void Compose_Replay_Error(int slot) { Draw_Centred_Dialog_Text(slot, ErrorLine, kLineY); }

void Answer_Replay_Error() { Close_Answered_Dialog(0); }

void Tell_Replay_Error(const std::string& line) {
  ErrorLine = line;
  Open_Screen_Dialog("replay error");
}
