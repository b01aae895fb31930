// The program's own hint texts and the hint table a new game starts with.
// Texts are Windows-1252; the character "¤" (0xA4) ends each line.
#pragma once

#include <string>

// The text of hint h (0..40) as the program words it; the scoring hint (5)
// names the bonus of the given difficulty. Unused hints have no text.
std::string Hint_Text(int hint, int difficulty);

// A new game's hint table: texts, TimesLeft, Level and Style of every used
// hint; the other fields keep their values.
void Refill_Hints(int difficulty);

// Writes the texts of the used hints again from the program (a loaded game
// never shows a text that came from its file).
void Restore_Hint_Texts(int difficulty);
