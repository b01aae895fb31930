#include "screens/hof_upload.h"

#include <functional>
#include <random>

#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "game/game_state.h"
#include "gfx/transitions.h"
#include "online/connection_control.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/server_setting.h"
#include "persist/player_table.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/hof_entry_dialog.h"
#include "screens/hof_list.h"

namespace {
constexpr int kSlot = 0;
constexpr int kNoticeWidth = 440, kNoticeHeight = 226;
constexpr int kNoticeTitle = 5, kNoticeTitleY = 55;
constexpr double kLeastNoticeMs = 1500;
constexpr double kNoticeStepMs = 100;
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

bool Closing() { return Form && Form->Quit_Requested(); }

// One turn of the window while a request runs: events and due timers, the
// pointer. Input is dropped (the window is disabled); false once the
// program is closing, which ends the request.
bool Keep_Window_Alive() {
  if (Timing.Process_Events) Timing.Process_Events();
  if (Timing.Apply_Cursor) Timing.Apply_Cursor();
  return !Closing();
}

void Show_Connecting_Notice() {
  int x = 0, y = 0;
  Build_Dialog(kSlot, kNoticeWidth, kNoticeHeight, true, x, y);
  Draw_Dialog_Title(kSlot, kNoticeTitle, kNoticeTitleY);
  Draw_Centred_Dialog_Text(kSlot, "Connecting to Brivale's", 110);
  Draw_Centred_Dialog_Text(kSlot, "Hall of Fame Internet Server...", 130);
  Show_Dialog(kSlot, true, true);
}

// The notice, the busy pointer and the sending rule around one request; the
// notice stays at least 1.5 s. Returns what the request returned (false when
// the rule kept it from being sent).
bool Run_Exchange(const std::function<bool(const online::WhileWaiting&)>& request) {
  Dialogs.DialogResult = 0;
  Show_Connecting_Notice();
  const double start = Now_Ms();
  bool was_enabled = true;
  if (Form) {
    Form->Set_Activation_Hook(false);
    was_enabled = Form->Enabled();
    Form->Set_Enabled(false);
  }
  if (Transition_Hooks.Busy_Pointer) Transition_Hooks.Busy_Pointer();
  bool ok = false;
  online::Connection().Set_While_Waiting(Keep_Window_Alive);
  if (online::May_Send(online::Connection(), Options.InternetAlwaysConnected)) ok = request(Keep_Window_Alive);
  Keep_Window_Alive();
  while (Now_Ms() - start < kLeastNoticeMs && !Closing()) {
    Keep_Window_Alive();
    if (Timing.clock) Timing.clock->Idle(std::min(kNoticeStepMs, kLeastNoticeMs - (Now_Ms() - start)));
  }
  if (Form) {
    Form->Set_Activation_Hook(true);
    Form->Set_Enabled(was_enabled);
  }
  if (Transition_Hooks.Arrow_Pointer) Transition_Hooks.Arrow_Pointer();
  Hide_Dialog(kSlot, true, true);
  return ok;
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
  const bool ok = Run_Exchange([&](const online::WhileWaiting& waiting) {
    return online::Post_Form(*online::Hof_Server(), path, body, waiting);
  });
  Wait(kClosingPauseMs, true);
  if (Closing()) return;
  Open_Screen_Dialog(ok ? "hof success" : "hof error");
}

bool Fetch_Internet_Table() {
  if (!Internet_Hof_Set()) return false;
  const std::string path = hof::Encode_Form(std::string(hof::kTablePath));
  const bool ok = Run_Exchange([&](const online::WhileWaiting& waiting) {
    return online::Get_Table(*online::Hof_Server(), path, InternetHallOfFame, waiting);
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
