/*
 * Shows the no-sound-card message as a dialog on the menu. Tell_No_Sound_Card opens it,
 * Compose_No_Sound_Card draws its centred lines and Answer_No_Sound_Card closes it.
 */
#include "screens/sound_card_dialog.h"

#include <string_view>

#include "core/app_state.h"
#include "dialogs/dialog_windows.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"

namespace {
constexpr int kFirstLineY = 58, kLineStep = 26;
}  // namespace

void Compose_No_Sound_Card(int slot) {
  // The message is the one text of the start-up failures, line by line.
  std::string_view text = kNoSoundCardMessage;
  int y = kFirstLineY;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    Draw_Centred_Dialog_Text(slot, text.substr(0, end), y);
    y += kLineStep;
    // For the two-line message, the lines stand at y 58 and 84. After the last line, find gives
    // npos, the view empties and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

void Answer_No_Sound_Card() { Close_Answered_Dialog(0); }

void Tell_No_Sound_Card() {
  if (Options.SoundAvailable || !Flags.MenuScreen || Any_Dialog_Active()) return;
  Open_Screen_Dialog("no sound card");
}
