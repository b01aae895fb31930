// Points won or lost reach the score gradually: on every third frame up to
// 111 points move from PendingPoints into Score and LevelScore; a loss never
// takes the score below 0.
#pragma once

// The counting step of a frame (frame number 1..40 within the game second).
void Count_Score(int frame_in_second);
