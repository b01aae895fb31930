// Entering the screens.
#pragma once

// What every screen does first: the Stage rebuilt from its embedded picture,
// every screen button hidden, the screen's check boxes out of use.
void Build_Screen_Stage(const char* picture);
// Places a button of the screen's sheet and draws its normal cell on the Stage.
void Show_Screen_Button(int b, int x, int y, int width, int height);
void Show_Large_Button(int b, int x, int y, int width, int height);

void Start_Menu();
