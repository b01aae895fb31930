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
