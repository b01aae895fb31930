#include "screens/options_dialog.h"

#include "audio/volume_controls.h"
#include "common/conventions.h"
#include "core/app_state.h"
#include "dialogs/button_layout.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_state.h"
#include "dialogs/scroll_bars.h"
#include "gfx/resources.h"
#include "persist/options.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"

namespace {
constexpr int kSlot = 0;
constexpr int kSoundBar = 0, kMusicBar = 1;
constexpr int kBarX = 125, kSoundBarY = 112, kMusicBarY = 177;
constexpr int kBarThreshold = 9;  // a volume above this is on

constexpr int kCancel = 1, kOk = 2;         // buttons 0 and 1
constexpr int kHofClear = 1, kCredits = 2;  // wide buttons 0 and 1

struct BoxPlace {
  int y, width;
  const char* label;
};
// In index order; each label stands 35 pixels right of its box, a pixel lower.
constexpr BoxPlace kBoxes[4] = {
    {220, 130, "Full Screen"}, {255, 137, "Show Help"}, {325, 253, "Internet Always Connected"},
    {290, 167, "Custom Cursors"}};
constexpr int kBoxX = 100, kLabelX = 135;

ScrollbarRecord& Bar(int bar) { return Scrollbar_State.Scrollbars[kSlot][std::size_t(bar)]; }
CheckBoxRecord& Box(int box) { return Dialogs.CheckBoxes[kSlot][std::size_t(box)]; }

// A bar's whole value, kept to 1..101.
int Bar_Value(int bar) {
  std::int64_t v = Int(Bar(bar).value);
  return int(v < 1 ? 1 : v > 101 ? 101 : v);
}

// The two bars, their bullets on the stored volumes. Without a sound device
// they still show and change the volumes kept in the settings (the bars' hooks
// then leave the sound alone), so a player can set them for a computer that
// has one.
void Add_Volume_Bars(int slot) {
  const int values[2] = {Options.SoundVolume, Options.MusicVolume};
  const int ys[2] = {kSoundBarY, kMusicBarY};
  for (int bar = 0; bar < 2; ++bar) {
    if (Add_Scrollbar(slot, kBarX, ys[bar]) != bar) continue;
    ScrollbarRecord& record = Scrollbar_State.Scrollbars[std::size_t(slot)][std::size_t(bar)];
    record.value = float(values[bar]);
    record.offset = float(values[bar] - 1) * record.step;
    Draw_Bullet(slot, bar, false);
  }
}

// Custom pointers are loaded afresh (replacing any loaded before), or given
// up for the system's own.
void Reload_Cursors() {
  if (!Form) return;
  Display& display = Form->Window_Display();
  const CursorState old = Cursors;
  if (Options.CustomCursors) {
    Form->Load_Cursor_Set(Environment.ColourCount > 30000 && Environment.WindowsVersion >= 6 ? 2 : 1);
    Cursors.CurrentCursor = Cursors.ArrowCursor;
    if (Cursors.CurrentCursor) {
      Cursors.OriginalClassCursorKept = true;
      display.Set_Cursor(Cursors.CurrentCursor);
    }
  } else {
    display.Set_System_Cursor(SystemCursor::Arrow);
    Cursors.ArrowCursor = Cursors.BusyCursor = Cursors.TextCursor = Cursors.CurrentCursor = 0;
  }
  // The pointers replaced are released once no longer in force.
  for (CursorHandle c : {old.ArrowCursor, old.BusyCursor, old.TextCursor})
    if (c) display.Destroy_Cursor(c);
}

void Cancel() {
  Options_Music_Cancelled(MusicPlaying);
  if (Flags.GameScreen) Return_To_Game();
}

void Confirm() {
  Options.SoundVolume = Bar_Value(kSoundBar);
  Options.MusicVolume = Bar_Value(kMusicBar);
  // Without a device nothing is on, whatever the volumes say.
  if (Options.SoundAvailable) {
    Options.SoundOn = Options.SoundVolume > kBarThreshold;
    Options.MusicOn = Options.MusicVolume > kBarThreshold;
    Options_Music_Confirmed(MusicPlaying);
  }
  Options.ShowHints = Box(kShowHintsBox).checked;
  Share_Options_With_Rules();
  Options.InternetAlwaysConnected = Box(kInternetBox).checked;
  Options.CustomCursors = Box(kCustomCursorsBox).checked;
  Form->Switch_Full_Screen(Box(kFullScreenBox).checked);
  // Kept at once, not only at shutdown: a crash or a kill later in the run
  // must not lose what the player chose.
  Form->Save_Options();
  if (Flags.GameScreen) Return_To_Game();
  Reload_Cursors();
}
}  // namespace

void Compose_Options(int slot) {
  Draw_Centred_Dialog_Text(slot, "Sound FX Volume", 85);
  Draw_Centred_Dialog_Text(slot, "Music Volume", 150);
  int gap = 0;
  Layout_Wide_Buttons(slot, 360, 0b11, gap, false, 130);

  const bool values[4] = {Options.FullScreen, Options.ShowHints, Options.InternetAlwaysConnected,
                          Options.CustomCursors};
  for (int i = 0; i < 4; ++i) {
    int box = Add_Check_Box(slot, kBoxX, kBoxes[i].y, kBoxes[i].width, false);
    if (box < 0) continue;
    Draw_Dialog_Text(slot, kBoxes[i].label, kLabelX, kBoxes[i].y + 1);
    Draw_Check_Box(slot, box, values[i], false);
  }
  // Taken out of use only once all four are added, so that the next box
  // added does not take its place.
  if (!DisplayMode.ResolutionChangeAvailable) Dialogs.CheckBoxes[std::size_t(slot)][kFullScreenBox].inUse = false;

  Add_Volume_Bars(slot);
  if (Options.SoundAvailable) MusicPlaying = Options.MusicOn;
}

void Answer_Options() {
  const int result = Dialogs.DialogResult;
  if (result == kCancel || result == kOk) {
    Close_Answered_Dialog(kSlot);
    if (result == kOk) Confirm();
    else Cancel();
  } else if (result != 0) {
    Dialogs.DialogResult = 0;  // no other button is shown
  } else {
    const int wide = Dialogs.WideResult;
    Dialogs.WideResult = 0;
    if (wide == kHofClear) Open_Screen_Dialog("hof clear");
    else if (wide == kCredits) Open_Screen_Dialog("credits");
  }
}

void Show_Full_Screen_Box() {
  // The options dialog stands in its slot while it or one of the two dialogs
  // it opens over itself is the open one.
  const bool open = Resources.DialogSprites[kSlot].active &&
                    (OpenDialog == "options" || OpenDialog == "hof clear" || OpenDialog == "credits");
  if (open && Box(kFullScreenBox).inUse) Draw_Check_Box(kSlot, kFullScreenBox, Options.FullScreen, true);
}
