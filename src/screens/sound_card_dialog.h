// "no sound card": start-up found no sound output. The player is told once,
// in a dialog of the game's own over the menu, which OK (or Esc, or Enter)
// takes away. A message box of the desktop would not do: without a window
// manager it may never be seen, and the player would not know why the game
// is silent.
#pragma once

constexpr const char* kNoSoundCardMessage =
    "Didn't find any sound card on this computer.\n"
    "Brivale won't be able to play any music and sounds.";

// The two lines of the message, centred, and OK.
void Compose_No_Sound_Card(int slot);
void Answer_No_Sound_Card();

// Opens the message when there is no sound, the menu is up and no dialog is
// shown; start-up calls it once, as its last step.
void Tell_No_Sound_Card();
