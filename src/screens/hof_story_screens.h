// The Hall of Fame screen (its two tabs and the way back) and the story
// screen (back to the menu, or on into the game).
#pragma once

// The Hall of Fame's buttons: its two tabs and the way back to the menu.
constexpr int kLocalTab = 0, kInternetTab = 1, kHofBack = 2;
// The story's buttons.
constexpr int kStoryBack = 0, kStoryPlay = 1;

struct HofScreenState {
  int SelectedTab = kLocalTab;  // the tab whose table is shown
};
extern HofScreenState HofScreenTabs;

void Start_HoF();
void Start_Story();
// Makes a tab the selected one: it is disabled and shows its pressed cell,
// the other tab is enabled with its normal cell (on the Stage and the window).
void Select_Hof_Tab(int tab);
