// How a level ends: won when every knight is safe, lost when the wells run
// dry with knights still out or (Arcade) when the clock runs out; the short
// delay before a lost level ends, and what a lost level costs.
#pragma once

// The win test, then the wells-empty test (a frame step).
void Test_Level_End();
// Once per game second: a lost level's delay counts down.
void Count_Down_Loss();
// Arcade: the clock has just run out.
void Time_Ran_Out();
// After the loop of a lost level: a life less and the level's points taken
// back; RetryLevel when lives remain, otherwise LevelFailed stays (game over).
void Settle_Lost_Level();
