#include "screens/hof_story_screens.h"

#include "audio/music_flow.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "dialogs/screen_buttons.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "screens/form_window.h"
#include "screens/hof_list.h"
#include "screens/screen_flow.h"
#include "screens/story_screen.h"

HofScreenState HofScreenTabs;

namespace {
// The Hall of Fame: three tabs and the way back to the menu.
constexpr int kHofButtons = 4;
constexpr int kHofButtonX[kHofButtons] = {70, 227, 593, 384};
constexpr int kHofButtonY = 497, kHofButtonWidth = 139, kHofButtonHeight = 50;
constexpr int kBackButton = 2;
constexpr Rect kHofList{90, 169, 620, 290};
// The story: back to the menu, and start playing.
constexpr int kStoryButtonX[2] = {74, 330};
constexpr int kStoryButtonY = 494, kStoryButtonWidth = 142, kStoryButtonHeight = 53;

void Draw_Tab(int tab, ButtonCell cell) {
  Draw_Screen_Button(Stage.Picture(), tab, cell);
  const ButtonRecord& button = ScreenControls.ScreenButtons[std::size_t(tab)];
  if (Form) Blit(Form->Window(), button.x, button.y, Stage.Picture(), button.x, button.y, button.width, button.height);
}
}  // namespace

void Select_Hof_Tab(int tab) {
  if (tab != kLocalTab && tab != kInternetTab && tab != kLevelsTab) return;
  HofScreenTabs.SelectedTab = tab;
  for (int t : {kLocalTab, kInternetTab, kLevelsTab}) {
    ButtonRecord& button = ScreenControls.ScreenButtons[std::size_t(t)];
    button.disabled = t == tab && t != kLevelsTab;
    button.selected = t == tab && t == kLevelsTab;
    button.highlighted = false;
    Draw_Tab(t, t == tab ? kCellPressed : kCellNormal);
  }
}

void Start_HoF(int tab) {
  // Coming from a level or the progress map, the menu tune takes over.
  const bool from_game = Flags.GameScreen || Flags.ProgressScreen;
  Build_Screen_Stage("hof");
  Resources.HofListBackground.CreateAtSize(kHofList.w, kHofList.h);
  Blit(Resources.HofListBackground.Picture(), 0, 0, Stage.Picture(), kHofList.x, kHofList.y, kHofList.w, kHofList.h);
  Load_Screen_Button_Sheet(Program_Path("images/hofbtn.bmp"), kHofButtons);
  for (int b = 0; b < kHofButtons; ++b)
    Place_Screen_Button(b, kHofButtonX[b], kHofButtonY, kHofButtonWidth, kHofButtonHeight);
  // The local table is shown first (or, coming back from watching one of
  // theirs, the level records or the Internet table as it was fetched): its
  // tab is the selected one.
  const int shown = tab == kLevelsTab || tab == kInternetTab ? tab : kLocalTab;
  HofScreenTabs.SelectedTab = shown;
  ScreenControls.ScreenButtons[kLocalTab].disabled = shown == kLocalTab;
  ScreenControls.ScreenButtons[kInternetTab].disabled = shown == kInternetTab;
  ScreenControls.ScreenButtons[kLevelsTab].selected = shown == kLevelsTab;
  for (int b : {kLocalTab, kInternetTab, kBackButton, kLevelsTab})
    Draw_Screen_Button(Stage.Picture(), b, b == shown ? kCellPressed : kCellNormal);
  Hof_Music(from_game);
  Curtain_Open(Form->Window(), Stage.Picture(), 1);
  Flags.HofScreen = true;
  Form->Set_Enabled(true);
  Draw_Hall_Of_Fame_List();
}

void Start_Story() {
  Build_Screen_Stage("story");
  Load_Screen_Button_Sheet(Program_Path("images/storybtn.bmp"), 2);
  for (int b = 0; b < 2; ++b)
    Show_Screen_Button(b, kStoryButtonX[b], kStoryButtonY, kStoryButtonWidth, kStoryButtonHeight);
  Curtain_Open(Form->Window(), Stage.Picture(), 1);
  Flags.StoryScreen = true;
  Form->Set_Enabled(true);
  Show_Story();
}
