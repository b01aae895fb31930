// What Esc and Enter mean on a dialog, by the buttons it shows. A result is
// the bit of the button it stands for (2^n), 0 when the key means nothing.
#pragma once

// Esc: cancel (button 0), else no (8), else close (13), else the only button.
int Escape_Result(int slot);
// Enter (no text field focused): OK (button 1), else new (6), else the only button.
int Enter_Result(int slot);
// Whether Enter on the last text field confirms the dialog: it shows OK,
// new or a single button.
bool Enter_Confirms(int slot);
