// Showing the floating texts of ScorePopups: each fades in over steps 1..8,
// stays at step 9 for its hold, fades out over steps 10..17 and rises one
// pixel in every frame it is shown.
#pragma once

// Frame steps: put back what lay under each shown pop-up; advance the steps;
// draw the shown ones.
void Erase_Popups();
void Step_Popups();
void Draw_Popups();
// Copies each shown pop-up's area from the Stage to the window.
void Copy_Popups_To_Window();
// Forgets where pop-ups were drawn (their backgrounds belong to a screen
// that is gone).
void Forget_Drawn_Popups();
// The calm pass frees the pop-ups that have finished.
void Free_Finished_Popups();
bool Any_Popup();
// Opacity of the blend at a fading step (1..8 and 10..17).
int Popup_Opacity(int step);
