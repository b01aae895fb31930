#include "screens/hof_upload.h"

#include <optional>
#include <random>
#include <vector>

#include "core/timing.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "game/game_state.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/replay_transfer.h"
#include "online/row_proofs.h"
#include "online/server_setting.h"
#include "persist/player_table.h"
#include "replay/replay_file.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/hof_entry_dialog.h"
#include "screens/hof_exchange.h"
#include "screens/hof_list.h"

UploadReplaySource Upload_Replays;

namespace {
constexpr int kSlot = 0;
constexpr int kClosingPauseMs = 300;
constexpr int kGiveUp = 1;  // button 0 or Esc

constexpr DialogLine kErrorLines[] = {
    {"Unable to communicate with Brivale's Hall of Fame", 90},
    {"Internet Server. An active Internet connection is required to", 110},
    {"upload Hall of Fame results to Internet. If you use a firewall", 130},
    {"or proxy server, you may need to configure it to allow", 150},
    {"Brivale access to Internet.", 170},
    {"Please, make the necessary changes and try again.", 200},
};

bool Closing() { return Hof_Exchange_Closing(); }

// The replay of the game whose result is uploaded: the recorder's replay of
// this game, ended with this score and level. Nothing when recording is off
// or the recorder holds another game.
std::optional<std::vector<std::uint8_t>> Replay_Of_Uploaded_Game() {
  const ReplayFile* replay = Upload_Replays.Ended_Game ? Upload_Replays.Ended_Game() : nullptr;
  if (!replay || !replay->result.finished || replay->game_id != Game.GameId || replay->mode != Game.GameMode ||
      replay->result.score != Game.Score || replay->result.level != Game.Level)
    return std::nullopt;
  return Encode_Replay(*replay);
}

std::int64_t Random_Digits() {
  static std::mt19937 random{std::random_device{}()};
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random);
  return std::int64_t(r * 999999999) + hof::kRandomDigitsLow;
}
}  // namespace

bool Internet_Hof_Set() { return online::Hof_Server().has_value(); }

void Upload_Result() {
  // Cleared before the exchange: the window's timers run while it waits, and
  // a retry must not start a second upload.
  RetryUpload = false;
  if (!Internet_Hof_Set()) {  // the entry dialog offers no upload then
    Leave_Hall_Of_Fame_Entry(false);
    return;
  }
  hof::Upload upload;
  upload.name = HofEntryName;
  upload.score = Game.Score;
  upload.code = hof::Check_Code(Game.Score, Random_Digits());
  upload.player = PlayerTable.PlayerId;
  upload.mode = Game.GameMode;
  upload.level = Game.Level;
  upload.difficulty = Game.Difficulty;
  upload.game = Game.GameId;
  const std::string body = hof::Upload_Body(upload);
  const std::string path = hof::Encode_Form(std::string(hof::kUploadPath));
  const std::optional<std::vector<std::uint8_t>> replay = Replay_Of_Uploaded_Game();
  // The replay follows an accepted form under the same notice. How the
  // server takes it changes nothing for the player: the result is uploaded.
  const bool ok = Run_Hof_Exchange([&](const online::WhileWaiting& waiting) {
    if (!online::Post_Form(*online::Hof_Server(), path, body, waiting)) return false;
    if (replay) online::Post_Replay(*online::Hof_Server(), upload.game, upload.player, *replay, waiting);
    return true;
  });
  Wait(kClosingPauseMs, true);
  if (Closing()) return;
  Open_Screen_Dialog(ok ? "hof success" : "hof error");
}

bool Fetch_Internet_Table() {
  if (!Internet_Hof_Set()) return false;
  const std::string path = hof::Encode_Form(std::string(hof::kTablePath));
  // The proofs come after the table text, and only for it: a server without
  // them (or any failure) leaves every row unmarked.
  online::InternetProofs = {};
  const bool ok = Run_Hof_Exchange([&](const online::WhileWaiting& waiting) {
    if (!online::Get_Table(*online::Hof_Server(), path, InternetHallOfFame, waiting)) return false;
    online::Get_Row_Proofs(*online::Hof_Server(), InternetHallOfFame, online::InternetProofs, waiting);
    return true;
  });
  if (Closing()) return false;
  if (ok) {
    Draw_Hall_Of_Fame_List();
    return true;
  }
  Wait(kClosingPauseMs, true);
  Dialogs.DialogResult = 0;
  Open_Screen_Dialog("error");
  return false;
}

void Compose_Hof_Success(int slot) {
  Draw_Dialog_Text(slot, "Your result has been successfully uploaded", 60, 100);
  Draw_Dialog_Text(slot, "to the Internet Hall of Fame.", 60, 120);
}

void Answer_Hof_Success() {
  Close_Answered_Dialog(kSlot);
  Leave_Hall_Of_Fame_Entry(false);
}

void Compose_Hof_Error(int slot) { Draw_Dialog_Lines(slot, 60, kErrorLines); }

void Answer_Hof_Error() {
  Dialogs.WideResult = 0;
  const int result = Close_Answered_Dialog(kSlot);
  if (result == kGiveUp) {
    Leave_Hall_Of_Fame_Entry(false);
    return;
  }
  // Tried again on the next tick, without asking for the name.
  RetryUpload = true;
  OpenDialog = "hall of fame";
}
