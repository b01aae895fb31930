/*
 * Draws the error dialog's fixed lines from one left margin and, on any answer, closes slot 0 and
 * switches the Hall of Fame view back to the local table.
 */
#include "screens/error_dialog.h"

#include "screens/dialog_catalogue.h"
#include "screens/hof_list.h"

namespace {
constexpr int kTextX = 60;
constexpr DialogLine kLines[] = {
    {"Unable to communicate with Brivale's Hall of Fame", 90},
    {"Internet Server. An active internet connection is required to get", 110},
    {"the Hall of Fame from Internet. If you use a firewall or", 130},
    {"proxy server, you may need to configure it to allow", 150},
    {"Brivale access to Internet.", 170},
    {"Only local Hall of Fame is available.", 200},
};
}  // namespace

void Compose_Error(int slot) { Draw_Dialog_Lines(slot, kTextX, kLines); }

void Answer_Error() {
  Close_Answered_Dialog(0);
  Show_Local_Hof_Tab();
}
