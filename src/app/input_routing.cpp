#include "app/input_routing.h"

#include "core/app_state.h"
#include "app/dialog_drag.h"
#include "app/frm_start.h"
#include "gfx/resources.h"
#include "app/screen_keys.h"
#include "app/window_move.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/screen_buttons.h"
#include "dialogs/scroll_bars.h"
#include "dialogs/text_fields.h"
#include "game/game_state.h"
#include "loop/piece_handling.h"
#include "screens/hof_replays.h"

namespace {
bool Slot_Shown(int slot) { return Resources.DialogSprites[std::size_t(slot)].active; }

// A piece hangs on the pointer on the game screen: the mouse is the game's.
bool Carrying_On_Game_Screen() { return Flags.GameScreen && Game.Carrying; }

// Returns whether a bar, box or button took the press.
bool Press_Dialog_Controls(int x, int y) {
  const int top = Topmost_Dialog(), lower = Topmost_Lower_Dialog();
  bool taken = false;
  if (lower >= 0) {
    taken = Press_Scrollbar_At(lower, x, y);
    if (!Slot_Shown(2)) Focus_Text_Field_At(lower, x, y);
    taken = Press_Check_Box_At(lower, x, y) || taken;
  }
  return Press_Dialog_Buttons(top, lower, x, y) || taken;
}

// The keys of the text fields of the lower dialogs; a message in the top slot
// takes the keys for itself.
int Typing_Slot() { return Slot_Shown(2) ? -1 : Topmost_Lower_Dialog(); }

void Set_Result(int result) {
  if (result != 0) Dialogs.DialogResult = result;
}

void Dialog_Keys(const InputEvent& event) {
  // Backspace may repeat while held; a held Esc or Enter answers one dialog,
  // not the ones that open after it.
  if (event.repeat && (event.key == Key_Escape || event.key == Key_Return)) return;
  const int top = Topmost_Dialog(), typing = Typing_Slot();
  const bool focused = typing >= 0 && Focused_Text_Field(typing) >= 0;
  switch (event.key) {
    case Key_Escape: Set_Result(Escape_Result(top)); break;
    case Key_Backspace:
      if (typing >= 0) Erase_Character(typing);
      break;
    case Key_Tab:
      if (focused) Next_Text_Field(typing, false);
      break;
    case Key_Return:
      if (focused) {
        if (Next_Text_Field(typing, Enter_Confirms(typing))) Dialogs.DialogResult = 2;
      } else {
        Set_Result(Enter_Result(top));
      }
      break;
    case 'V':
      if ((event.modifiers & Mod_Ctrl) && typing >= 0 && Form)
        Paste_Text(typing, Form->Window_Display().Clipboard_Text());
      break;
    default: break;
  }
}
}  // namespace

int Topmost_Dialog() {
  for (int slot = kDialogSlots - 1; slot >= 0; --slot)
    if (Slot_Shown(slot)) return slot;
  return -1;
}

int Topmost_Lower_Dialog() {
  for (int slot = 1; slot >= 0; --slot)
    if (Slot_Shown(slot)) return slot;
  return -1;
}

void Form_MouseDown(const InputEvent& event) {
  const int x = event.x, y = event.y;
  const bool left = event.button == Button_Left;
  if (Game.TickActive) {
    // The game tick reads the mouse itself; only the window's border moves it.
    if (left && Window_Movable() && !Game.Carrying && Outside_Game_Inner_Area(x, y)) Move_Window();
    return;
  }
  if (!Any_Dialog_Active()) {
    if (Carrying_On_Game_Screen()) return;
    if (Press_Screen_Buttons_At(x, y)) return;
    if (left && Flags.HofScreen && Press_Hof_Replay_Row(x, y)) return;
    if (Press_Screen_Check_Box_At(x, y)) return;
    if (left && Window_Movable() && In_Screen_Edge_Band(x, y)) Move_Window();
    return;
  }
  if (left && Start_Dialog_Drag(Topmost_Dialog(), x, y)) return;
  // A press that a control took does not move the window as well.
  if (Press_Dialog_Controls(x, y)) return;
  if (left && Window_Movable() && In_Dialog_Edge_Band(x, y)) Move_Window();
}

void Form_DblClick(const InputEvent&) {
  if (Game.Carrying || !Form) return;
  const int lower = Topmost_Lower_Dialog();
  if (lower < 0) return;
  // The bar pages again towards where the pointer is now.
  int x = 0, y = 0, buttons = 0;
  Form->Window_Display().Mouse_State(x, y, buttons);
  Press_Scrollbar_At(lower, x, y);
}

void Form_MouseMove(const InputEvent& event) {
  if (Game.TickActive) return;
  const int x = event.x, y = event.y;
  const bool button_down = event.button != Button_None;
  if (Any_Dialog_Active()) {
    if (Drag_Dialog(x, y)) return;
    const int top = Topmost_Dialog(), lower = Topmost_Lower_Dialog();
    if (lower >= 0) {
      Move_Scrollbar_Pointer(lower, x, y, button_down);
      if (!button_down) Hover_Check_Boxes_At(lower, x, y);
      if (!Slot_Shown(2)) Hover_Text_Fields_At(lower, x, y);
    }
    Move_Over_Dialog_Buttons(top, lower, x, y, button_down);
    return;
  }
  if (Carrying_On_Game_Screen()) return;
  Move_Over_Screen_Buttons(x, y, button_down);
  if (Flags.HofScreen) Hover_Hof_Replay_Rows(x, y);
  if (!button_down) Hover_Screen_Check_Boxes_At(x, y);
}

void Form_MouseUp(const InputEvent& event) {
  if (Game.TickActive) return;
  if (Dialog_Being_Dragged()) {
    if (event.button == Button_Left) End_Dialog_Drag();
    return;
  }
  if (Any_Dialog_Active()) {
    Release_Scrollbars();
    Release_Dialog_Buttons(event.x, event.y);
    return;
  }
  if (!Carrying_On_Game_Screen()) Release_Screen_Buttons(event.x, event.y);
  if (Flags.HofScreen) Release_Hof_Replay_Row(event.x, event.y);
}

void Form_Click() {
  if (Game.TickActive || !Form) return;
  if (Flags.GameScreen && Game.Carrying && !Slot_Shown(0) && !Slot_Shown(1)) return;
  if (!Any_Dialog_Active()) {
    if (Any_Screen_Button_Clicked() || (Flags.HofScreen && Hof_Replay_Row_Clicked())) {
      Form->tmrWait.Set_Enabled(true);
      Form->tmrWait.Handler();
    }
    return;
  }
  Take_Dialog_Click(Topmost_Dialog(), Topmost_Lower_Dialog());
}

void Form_KeyDown(const InputEvent& event) {
  // Full screen is the window's, whatever is open; Alt+Enter is no Enter. A
  // held key switches once, and a held Esc pauses (or leaves) once.
  if (Is_Full_Screen_Key(event)) {
    if (!event.repeat) Full_Screen_Key();
    return;
  }
  if (Any_Dialog_Active()) Dialog_Keys(event);
  else if (event.key == Key_Escape && !event.repeat) Escape_On_Screen();
  // The keys that turn and pick pieces belong to a level on the screen.
  if (Flags.GameScreen && Flags.LevelRunning) Key_Down_In_Game(event.key);
}

void Form_KeyPress(unsigned char character) {
  if (character < 32) return;
  const int typing = Typing_Slot();
  if (typing >= 0) Type_Character(typing, character);
}
