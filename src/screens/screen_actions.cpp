#include "screens/screen_actions.h"

#include "audio/music_flow.h"
#include "core/app_state.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "loop/game_buttons.h"
#include "loop/map_drawing.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/game_start.h"
#include "screens/hof_internet_replays.h"
#include "screens/hof_list.h"
#include "screens/hof_replays.h"
#include "screens/hof_story_screens.h"
#include "screens/level_screen.h"
#include "screens/progress_screen.h"
#include "screens/replay_watch.h"
#include "screens/screen_flow.h"

namespace {
// Menu buttons.
constexpr int kMenuHowToPlay = 0, kMenuHof = 1, kMenuOptions = 2, kMenuExit = 3, kMenuSelectPlayer = 4;
constexpr int kMenuArcade = 0;  // large buttons: 0 Arcade, 1 Adventure
constexpr int kMenuLargeButtons = 2;

void Leave_Screen() {
  Form->Set_Enabled(false);
  Fade();
}

// The way back from the Hall of Fame and the story: the screen's flag goes
// once the menu is up.
void Back_To_Menu(bool& screen_flag) {
  Leave_Screen();
  Start_Menu();
  screen_flag = false;
}

// Players start a game from the menu; a menu without a player asks for one.
void Start_Playing(int large) {
  Game.GameMode = large == kMenuArcade ? 1 : 0;
  if (PlayerName.empty()) {
    Open_Screen_Dialog("create player 1");
    return;
  }
  Leave_Screen();
  Flags.MenuScreen = false;
  // A saved game of this player and mode goes on; otherwise the story comes first.
  Load_Game();
  if (SavedGamePresent) Start_Game();
  else Start_Story();
}

bool Menu_Action() {
  int b = Take_Clicked_Screen_Button();
  if (b < 0) {
    int large = Take_Clicked_Large_Button(kMenuLargeButtons - 1);
    if (large < 0) return false;
    Start_Playing(large);
    return true;
  }
  switch (b) {
    case kMenuHowToPlay: Open_Screen_Dialog("how to play"); break;
    case kMenuHof:
      Leave_Screen();
      Flags.MenuScreen = false;
      Start_HoF();
      break;
    case kMenuOptions: Open_Screen_Dialog("options"); break;
    case kMenuExit:
      Leave_Screen();
      // Activation is ignored from now on; the window unloads and the program ends.
      Flags.Loading = true;
      Form->End_Program();
      break;
    case kMenuSelectPlayer: Open_Screen_Dialog("select player"); break;
    default: break;
  }
  return true;
}

// Every game button first hides the map (unless a dialog already covers it)
// and then opens its dialog; the level waits behind it.
bool Game_Action() {
  int b = Take_Clicked_Large_Button();
  if (b < 0) return false;
  if (!Resources.DialogSprites[0].active) Clear_Map(true);
  switch (b) {
    case kGameLeave: Open_Screen_Dialog("leave game?"); break;
    case kGamePause:
      Pause_Playing_Music();
      Flags.GamePaused = true;
      Open_Screen_Dialog("game paused");
      break;
    case kGameHowToPlay: Open_Screen_Dialog("how to play"); break;
    case kGameOptions: Open_Screen_Dialog("options"); break;
    default: break;
  }
  return true;
}

bool Hof_Action() {
  if (std::optional<HofReplayRow> row = Take_Clicked_Hof_Replay_Row()) {
    // An Internet result's replay is fetched first; a failed fetch has said so.
    if (row->download) {
      std::optional<KeptReplay> fetched = Download_Internet_Replay(row->download);
      if (!fetched) return true;
      row->replay = *fetched;
    }
    Watch_Replay({row->replay.path, row->replay.entry, row->player, WatchReturn::HallOfFame});
    return true;
  }
  int b = Take_Clicked_Screen_Button();
  if (b < 0) return false;
  if (b == kLocalTab) {
    Show_Local_Hof_Tab();
  } else if (b == kInternetTab) {
    Show_Internet_Hof_Tab();
  } else if (b == kLevelsTab) {
    Show_Level_Records_Tab();
  } else if (b == kHofBack) {
    Back_To_Menu(Flags.HofScreen);
  }
  return true;
}

bool Story_Action() {
  int b = Take_Clicked_Screen_Button();
  if (b < 0) return false;
  if (b == kStoryBack) {
    Back_To_Menu(Flags.StoryScreen);
  } else if (b == kStoryPlay) {
    Leave_Screen();
    Flags.StoryScreen = false;
    Start_Game();
  }
  return true;
}
}  // namespace

void Fade() { Curtain_Close(Form->Window(), Stage.Picture(), 1); }

bool Screen_Button_Action() {
  if (!Form) return false;
  if (Level_Has_Ended()) {
    Level_End_Hand_Over();
    return true;
  }
  if (Flags.GameScreen) return Game_Action();
  if (Flags.ProgressScreen) return Progress_Screen_Action();
  if (Flags.MenuScreen) return Menu_Action();
  if (Flags.HofScreen) return Hof_Action();
  if (Flags.StoryScreen) return Story_Action();
  return false;
}
