// Entering the screens, and what happens when the program loses or regains
// the focus.
#pragma once

void Start_Menu();
void Deactivate();
void Activate();
