// The game screen: entering it for a new level or for a level resumed from a
// saved game, and leaving it when the level has ended.
#pragma once

void Start_New_Level();
void Continue_on_Level();
// The screen-button timer's action at the end of a level (won, lost with
// lives left, or game over): the jingle, the closing picture of the map, the
// closing curtain, then the next screen.
void Level_End_Hand_Over();
// Whether the game screen shows a level that has ended.
bool Level_Has_Ended();

// The two halves of building the game screen, shared by both entries and by
// watching a replay. First the Stage: the game picture (with the second map
// background from level 15 on), the four game buttons, the clean backgrounds
// of the map and the panel; the caller then sets the level up (or has) and
// stores the cells' backgrounds. Then the screen shown: the panel, the level
// tune, the opening curtain at `ms_per_step` and the map revealed.
void Build_Game_Screen();
void Show_Game_Screen(int ms_per_step);
