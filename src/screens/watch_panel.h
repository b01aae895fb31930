// What the watching screen draws of its own on the game screen. The controls
// stand where the game buttons stand in play (the four large buttons at
// 600..774 x 500..574): the speeds x1, x2, x4 and x8 in a row above, pause
// (play while paused), next level and stop below, oak plaques from their own
// sheets (watchspd.bmp, watchbtn.bmp) in the look of the game's buttons. The
// speed chosen shows pressed. The notice on the frame above the map says that
// a replay plays, which level and, when known, whose game it was.
#pragma once

#include <string>

#include "replay/watch_controls.h"

// Loads the sheets, puts the game picture's own pixels back where the game
// buttons were drawn, and draws the controls as `controls` stand, on the Stage.
void Place_Watch_Controls(const WatchControls& controls);
// Draws the controls as they stand now, on the Stage and the window.
void Show_Watch_Controls(const WatchControls& controls);

// The mouse over the controls. A left press on one holds it (pressed picture,
// the click); moving with the button down shows it pressed only over it,
// moving without lights the one under the pointer; the release over the held
// one gives its command, anywhere else none.
void Press_Watch_Control(int x, int y, const WatchControls& controls);
void Move_Over_Watch_Controls(int x, int y, bool button_down, const WatchControls& controls);
WatchCommand Release_Watch_Control(int x, int y, const WatchControls& controls);
// The command of the control whose plaque holds the point; None elsewhere.
WatchCommand Watch_Control_At(int x, int y);

// The notice's text: "Replay of level 5, played by Alice" (no name: the
// level alone).
std::string Watch_Notice_Text(int level, const std::string& player);
// Draws the notice (any text) on the frame above the map, on the Stage, and
// on the window when `on_window`.
void Draw_Watch_Notice(const std::string& text, bool on_window);
