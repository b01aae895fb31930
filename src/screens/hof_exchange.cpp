/*
 * Run_Hof_Exchange raises the notice in dialog slot 0 and disables the form and its activation
 * hook. It hands Keep_Window_Alive both to the connection and to the request as the wait callback,
 * so events keep flowing while the request blocks. It then idles until the least notice time has
 * passed and puts the form, the pointer and the notice back. Callers check Hof_Exchange_Closing
 * afterwards and drop any follow-up.
 */
#include "screens/hof_exchange.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "gfx/transitions.h"
#include "online/connection_control.h"
#include "screens/dialog_catalogue.h"
#include "screens/form_window.h"

namespace {
constexpr int kSlot = 0;
constexpr int kNoticeWidth = 440, kNoticeHeight = 226;
constexpr int kNoticeTitle = 5, kNoticeTitleY = 55;
constexpr double kLeastNoticeMs = 1500;
constexpr double kNoticeStepMs = 100;

// One turn of the window while a request runs: events and due timers, the
// pointer. Input is dropped (the window is disabled); false once the
// program is closing, which ends the request.
bool Keep_Window_Alive() {
  if (Timing.Process_Events) Timing.Process_Events();
  if (Timing.Apply_Cursor) Timing.Apply_Cursor();
  return !Hof_Exchange_Closing();
}

void Show_Connecting_Notice() {
  int x = 0, y = 0;
  Build_Dialog(kSlot, kNoticeWidth, kNoticeHeight, true, x, y);
  Draw_Dialog_Title(kSlot, kNoticeTitle, kNoticeTitleY);
  Draw_Centred_Dialog_Text(kSlot, "Connecting to Brivale's", 110);
  Draw_Centred_Dialog_Text(kSlot, "Hall of Fame Internet Server...", 130);
  Show_Dialog(kSlot, true, true);
}
}  // namespace

// Without a form there is no close request to see, so this is false.
bool Hof_Exchange_Closing() { return Form && Form->Quit_Requested(); }

bool Run_Hof_Exchange(const std::function<bool(const online::WhileWaiting&)>& request) {
  Dialogs.DialogResult = 0;
  Show_Connecting_Notice();
  const double start = Now_Ms();
  // The earlier enabled state is restored afterwards rather than forced on, so a window that was
  // already disabled stays disabled.
  bool was_enabled = true;
  if (Form) {
    Form->Set_Activation_Hook(false);
    was_enabled = Form->Enabled();
    Form->Set_Enabled(false);
  }
  if (Transition_Hooks.Busy_Pointer) Transition_Hooks.Busy_Pointer();
  bool ok = false;
  online::Connection().Set_While_Waiting(Keep_Window_Alive);
  // When May_Send refuses, the request is never called and ok stays false, yet the notice still
  // stands its full least time.
  if (online::May_Send(online::Connection(), Options.InternetAlwaysConnected)) ok = request(Keep_Window_Alive);
  Keep_Window_Alive();
  while (Now_Ms() - start < kLeastNoticeMs && !Hof_Exchange_Closing()) {
    Keep_Window_Alive();
    // Idles for the smaller of 100 ms and the time left. For example, 1430 ms elapsed gives a 70
    // ms idle, so the loop ends near 1500 ms.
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
