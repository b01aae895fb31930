/*
 * Holds the table of screen dialogs, keyed by the text OpenDialog holds, together with the helpers
 * that build and draw them. Find_Dialog looks up a key. Build_Catalogue_Dialog then lays out the
 * window in its slot, draws the title picture, calls the entry's Compose and adds the button row,
 * in that order, so Compose draws on a fresh window and the automatic row comes last. The text
 * helpers draw in font 4 on the slot's surface. Close_Answered_Dialog is the first step of each
 * Answer.
 */
#include "screens/dialog_catalogue.h"

#include "common/conventions.h"
#include "common/sound_numbers.h"
#include "dialogs/button_layout.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "screens/credits_dialog.h"
#include "screens/error_dialog.h"
#include "screens/game_dialogs.h"
#include "screens/hof_clear_dialog.h"
#include "screens/hof_entry_dialog.h"
#include "screens/hof_upload.h"
#include "screens/how_to_play.h"
#include "screens/new_game_dialog.h"
#include "screens/options_dialog.h"
#include "screens/player_dialogs.h"
#include "screens/replay_error_dialog.h"
#include "screens/sound_card_dialog.h"

namespace {
constexpr int kDialogFont = 4;
// Bit(n) selects button n in a mask, so Bit(0) | Bit(3) is 9.
constexpr unsigned Bit(int n) { return 1u << n; }

// key, slot, width, height, centred, x, y, title, title y, buttons, row from
// the bottom, compose, answer, opening sound.
const DialogEntry kCatalogue[] = {
    {"leave game?", 0, 440, 250, true, 0, 0, 2, 55, Bit(0) | Bit(3), 80, Compose_Leave_Game, Answer_Leave_Game,
     kNoSound},
    {"game paused", 0, 400, 230, true, 0, 0, 1, 70, Bit(1), 80, nullptr, Answer_Game_Paused, kNoSound},
    {"how to play", 0, 630, 490, true, 0, 0, 9, 46, 0, 0, Compose_How_To_Play, Answer_How_To_Play, kNoSound},
    {"start new game?", 0, 440, 300, true, 0, 0, 3, 55, Bit(8) | Bit(9), 80, Compose_New_Game, Answer_New_Game,
     kSoundAlert},
    {"error", 0, 600, 330, true, 0, 0, 4, 55, Bit(1), 80, Compose_Error, Answer_Error, kSoundAlert},
    {"options", 0, 430, 552, false, 184, 20, 8, 45, Bit(0) | Bit(1), 75, Compose_Options, Answer_Options, kNoSound},
    {"hof clear", 1, 420, 260, true, 0, 0, 5, 55, Bit(8) | Bit(9), 80, Compose_Hof_Clear, Answer_Hof_Clear,
     kSoundAlert},
    {"credits", 1, 440, 476, true, 0, 0, 7, 55, Bit(1), 80, Compose_Credits, Answer_Credits, kNoSound},
    {"hall of fame", 0, 480, 360, true, 0, 0, 5, 55, Bit(0) | Bit(1), 80, Compose_Hall_Of_Fame_Entry,
     Answer_Hall_Of_Fame_Entry, kNoSound},
    {"hof success", 0, 460, 260, true, 0, 0, 5, 55, Bit(1), 80, Compose_Hof_Success, Answer_Hof_Success, kNoSound},
    {"hof error", 0, 600, 330, true, 0, 0, 4, 55, Bit(0) | Bit(7), 80, Compose_Hof_Error, Answer_Hof_Error,
     kSoundAlert},
    {"select player", 0, 470, 450, true, 0, 0, 10, 45, 0, 0, Compose_Select_Player, Answer_Select_Player, kNoSound},
    {"create player", 1, 380, 260, true, 0, 0, 11, 45, Bit(0) | Bit(1), 80, Compose_Create_Player,
     Answer_Create_Player, kNoSound},
    {"create player 1", 1, 380, 260, true, 0, 0, 11, 45, Bit(1), 80, Compose_Create_Player, Answer_Create_Player_1,
     kNoSound},
    {"delete player", 1, 380, 230, true, 0, 0, 12, 45, Bit(8) | Bit(9), 80, Compose_Delete_Player,
     Answer_Delete_Player, kNoSound},
    {"player error", 1, 400, 230, true, 0, 0, 0, 0, Bit(1), 80, Compose_Player_Error, Answer_Player_Error, kNoSound},
    {"create player error", 2, 400, 230, true, 0, 0, 11, 45, Bit(1), 80, Compose_Create_Player_Error,
     Answer_Create_Player_Error, kNoSound},
    {"replay error", 0, 600, 220, true, 0, 0, 6, 55, Bit(1), 80, Compose_Replay_Error, Answer_Replay_Error,
     kSoundAlert},
    {"no sound card", 0, 560, 210, true, 0, 0, 0, 0, Bit(1), 80, Compose_No_Sound_Card, Answer_No_Sound_Card, kNoSound},
};

// The slot index is not checked here, so each caller first passes it through Valid_Dialog_Slot.
Surface& Dialog_Surface(int slot) { return Resources.DialogSurfaces[std::size_t(slot)].Picture(); }
}  // namespace

std::span<const DialogEntry> Dialog_Catalogue() { return kCatalogue; }

// Searches in table order and returns the first exact match, so keys must be unique; a key that is
// not found gives null, and callers then open or answer nothing.
const DialogEntry* Find_Dialog(std::string_view key) {
  for (const DialogEntry& e : kCatalogue)
    if (e.key == key) return &e;
  return nullptr;
}

void Build_Catalogue_Dialog(const DialogEntry& entry, bool in_place) {
  // An invalid slot builds nothing, not even the window.
  if (!Valid_Dialog_Slot(entry.slot)) return;
  int x = entry.x, y = entry.y;
  bool centre = entry.centred;
  if (in_place) {
    // Where the window stands now, which may be where the player dragged it.
    const cEasySprite& s = Resources.DialogSprites[std::size_t(entry.slot)];
    x = s.x;
    y = s.y;
    // Clearing centre keeps the window at the sprite's current position instead of centring it
    // again.
    centre = false;
  }
  Build_Dialog(entry.slot, entry.width, entry.height, centre, x, y);
  if (entry.title > 0) Draw_Dialog_Title(entry.slot, entry.title, entry.title_y);
  if (entry.Compose) entry.Compose(entry.slot);
  // A zero mask skips the row; entries such as "how to play" and "select player" use 0 here.
  if (entry.buttons != 0) Dialog_Button_Row(entry.slot, entry.row_from_bottom, entry.buttons);
}

void Draw_Dialog_Text(int slot, std::string_view text, int x, int y) {
  if (!Valid_Dialog_Slot(slot)) return;
  Draw_Text(text, x, y, Dialog_Surface(slot), kDialogFont);
}

void Draw_Centred_Dialog_Text(int slot, std::string_view text, int y) {
  if (!Valid_Dialog_Slot(slot)) return;
  // Centred by halving the spare width: a 400-wide surface with 150-wide text gives x 125.
  int x = int(Round_Div(Dialog_Surface(slot).Width() - Text_Width(text, kDialogFont), 2));
  Draw_Text(text, x, y, Dialog_Surface(slot), kDialogFont);
}

void Draw_Dialog_Lines(int slot, int x, std::span<const DialogLine> lines) {
  for (const DialogLine& line : lines) Draw_Dialog_Text(slot, line.text, x, line.y);
}

void Dialog_Button_Row(int slot, int from_bottom, unsigned mask) {
  if (!Valid_Dialog_Slot(slot)) return;
  int gap = -1;
  // The row's line is the surface height less from_bottom, so a 250-high dialog with 80 puts it at
  // y 170.
  Layout_Form_Buttons(slot, Dialog_Surface(slot).Height() - from_bottom, mask, gap, true, 0);
}

int Close_Answered_Dialog(int slot) {
  // The result is read before the window is hidden and cleared afterwards, so the caller can still
  // act on it while tmrForm_Buttons sees no pending result on its next tick.
  int result = Dialogs.DialogResult;
  Hide_Dialog(slot, true, true);
  Dialogs.DialogResult = 0;
  return result;
}
