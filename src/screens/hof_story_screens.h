// The Hall of Fame screen (its two tabs and the way back) and the story
// screen (back to the menu, or on into the game).
#pragma once

// The Hall of Fame's buttons: its tabs (the local results, the Internet's,
// the level records) and the way back to the menu.
constexpr int kLocalTab = 0, kInternetTab = 1, kHofBack = 2, kLevelsTab = 3;
// The story's buttons.
constexpr int kStoryBack = 0, kStoryPlay = 1;

struct HofScreenState {
  int SelectedTab = kLocalTab;  // the tab whose table is shown
  int LevelsPage = 0;           // the page of level records shown (0..2)
};
extern HofScreenState HofScreenTabs;

// The Hall of Fame screen with the local results, or with the level records
// (kLevelsTab, at the page HofScreenTabs holds), or with the Internet table
// last fetched (kInternetTab; nothing is fetched again).
void Start_HoF(int tab = kLocalTab);
void Start_Story();
// Makes a tab the selected one: it shows its pressed cell and the others
// their normal one (on the Stage and the window). The local and Internet
// tabs are disabled while selected; the levels tab stays in use, to turn
// its pages.
void Select_Hof_Tab(int tab);
