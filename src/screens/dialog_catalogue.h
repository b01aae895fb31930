// The catalogue of the dialogs that answer through tmrForm_Buttons: for each
// key its slot, its window (size, place, title) and the two procedures that
// fill it in and carry out its answer. A new dialog is one more row of the
// table in dialog_catalogue.cpp.
#pragma once

#include <span>
#include <string_view>

#include "common/sound_numbers.h"

struct DialogEntry {
  std::string_view key;  // the text OpenDialog holds while it is open
  int slot = 0;
  int width = 0, height = 0;
  bool centred = true;  // else the window stands at (x, y)
  int x = 0, y = 0;
  int title = 0;  // title picture; 0 when Compose draws its own
  int title_y = 0;
  unsigned buttons = 0;                 // a row of these dialog buttons (bit n = button n) ...
  int row_from_bottom = 0;              // ... at the dialog's height less this; 0 = Compose lays them out
  void (*Compose)(int slot) = nullptr;  // texts, pictures and buttons
  void (*Answer)() = nullptr;           // carries out DialogResult / WideResult
  int opening_sound = kNoSound;         // effect played as the dialog opens
};

std::span<const DialogEntry> Dialog_Catalogue();
// The entry of a key (compared exactly), null when there is none.
const DialogEntry* Find_Dialog(std::string_view key);

// Composes the dialog of an entry in its slot: the window, its title,
// Compose, then its row of buttons. Placed as the entry says, or where the slot's window stands now
// when `in_place` (a dialog that rebuilds itself for a new page).
void Build_Catalogue_Dialog(const DialogEntry& entry, bool in_place = false);

// Texts on a dialog surface, in font 4: at (x, y), or centred across it.
void Draw_Dialog_Text(int slot, std::string_view text, int x, int y);
void Draw_Centred_Dialog_Text(int slot, std::string_view text, int y);
// Lines of text all starting at the same x.
struct DialogLine {
  std::string_view text;
  int y = 0;
};
void Draw_Dialog_Lines(int slot, int x, std::span<const DialogLine> lines);
// A row of the buttons chosen by `mask`, `from_bottom` pixels above the
// dialog's lower edge, with the automatic gap.
void Dialog_Button_Row(int slot, int from_bottom, unsigned mask);

// The first step of every answer: the dialog is taken off (to the screen,
// undoing the darkening when it was the last one) and the result is cleared.
// Returns the result it had.
int Close_Answered_Dialog(int slot);
