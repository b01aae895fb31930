// Entering the screens, and what happens when the program loses or regains
// the focus.
#pragma once

#include <string>

// The current player's name (Windows-1252), shown on the menu.
extern std::string PlayerName;

void Start_Menu();
void Deactivate();
void Activate();
