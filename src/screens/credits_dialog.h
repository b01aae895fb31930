// "credits": the people of the Wendra Games studio who made Brivale, shown
// over the options dialog.
#pragma once

void Compose_Credits(int slot);
// Any answer closes it and leaves the options dialog awaiting its own.
void Answer_Credits();
