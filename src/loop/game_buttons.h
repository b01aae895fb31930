// The four buttons of the game screen, the large screen buttons 0..3 of the
// level: 0 leave the game, 1 pause, 2 how to play, 3 options. The loop serves
// them itself while it runs: a press marks the button clicked and hands over
// to the screen-button timer, which halts the level.
#pragma once

constexpr int kGameButtonCount = 4;
enum GameButton { kGameLeave = 0, kGamePause = 1, kGameHowToPlay = 2, kGameOptions = 3 };

// Places the four buttons and draws them on the Stage, from the large button
// sheet the screen has loaded ("gamebtn.bmp", 3 x 4).
void Place_Game_Buttons();
// The frame step: hover pictures, and a left click on a button.
void Serve_Game_Buttons();
// A button clicked (by the mouse or by a key): it is marked clicked and the
// screen-button timer runs, which halts the level and then acts.
void Click_Game_Button(int b);
