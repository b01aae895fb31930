// The options dialog: the two volume bars, the four option boxes ("Full
// Screen", "Show Help", "Custom Cursors", "Internet Always Connected") and
// the two wide buttons that lead to clearing the local Hall of Fame and to
// the credits. The dialog edits copies: the boxes and bar values become the
// options only with OK. The volumes are heard live while the bars move;
// cancel undoes that.
#pragma once

// The dialog's boxes, by their index in the dialog's slot.
constexpr int kFullScreenBox = 0;
constexpr int kShowHintsBox = 1;
constexpr int kInternetBox = 2;
constexpr int kCustomCursorsBox = 3;

// The texts, the wide buttons, the boxes and the bars of "options", each set
// from the options. Without sound the bars still show and change the stored
// volumes (nothing is heard); without a switchable display the "Full Screen"
// box does not react.
void Compose_Options(int slot);
// 1 (cancel) keeps every option, 2 (OK) takes the settings over; a wide
// button opens "hof clear" or "credits" over the dialog.
void Answer_Options();
// Full screen was switched by key while the dialog is open: its box takes the
// new state, so that OK does not switch back.
void Show_Full_Screen_Box();
