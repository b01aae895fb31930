// What the progress map's buttons do, served by the screen-button timer.
#include <array>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_state.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "replay/replay_recorder.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/hof_entry_dialog.h"
#include "screens/level_screen.h"
#include "screens/progress_screen.h"
#include "screens/screen_actions.h"
#include "screens/screen_flow.h"

namespace {
constexpr int kButtonPauseMs = 100;
constexpr int kHallOfFamePauseMs = 200;
constexpr std::string_view kHallOfFameDialog = "hall of fame";
// The buttons that lead back to the menu, by state.
constexpr int kContinueMenu = 3, kDifficultyMenu = 5, kNextStepMenu = 1;

// The first clicked button among the state's buttons, its clicked flag
// cleared; -1 when none was clicked.
template <std::size_t N>
int Take_Clicked(const std::array<int, N>& buttons) {
  for (int b : buttons) {
    ButtonRecord& button = ScreenControls.ScreenButtons[std::size_t(b)];
    if (!button.visible || !button.clicked) continue;
    button.clicked = false;
    return b;
  }
  return -1;
}

// The animation stops for good: the screen is about to be left.
void Stop_Animation() {
  if (Form) Form->tmrGame.Set_Enabled(false);
  Wait(kButtonPauseMs, true);
}

void To_Menu() {
  Flags.ProgressRunning = false;
  Fade();
  Start_Menu();
  Flags.ProgressScreen = false;
}

void Into_Level() {
  Flags.ProgressRunning = false;
  Flags.ProgressScreen = false;
  Fade();
  Start_New_Level();
}

// Back to the menu from "Play Next Level?" or "Try Again?": the level now
// due is set up and saved so that it can be continued.
void Level_Due_To_Menu() {
  Stop_Animation();
  Flags.ProgressRunning = false;
  Begin_Recorded_Level();
  Save_Game(true);
  To_Menu();
}

int Checked_Difficulty() {
  for (int k = kEasy; k <= kHard; ++k) {
    const CheckBoxRecord& box = Dialogs.ScreenCheckBoxes[std::size_t(k)];
    if (box.inUse && box.checked) return k;
  }
  return kNormal;
}

bool Continue_Action() {
  switch (Take_Clicked(std::array{1, 2, kContinueMenu})) {
    case 1:
      Progress.ContinuePrompt = false;
      Flags.ProgressRunning = false;
      Flags.ProgressScreen = false;
      Open_Screen_Dialog("start new game?");
      return true;
    case 2:
      Progress.ContinuePrompt = false;
      Flags.ProgressScreen = false;
      Flags.ProgressRunning = false;
      Wait(kButtonPauseMs, true);
      Fade();
      Continue_on_Level();
      return true;
    case kContinueMenu:
      To_Menu();
      return true;
  }
  return false;
}

bool Difficulty_Action() {
  switch (Take_Clicked(std::array{4, kDifficultyMenu})) {
    case 4:
      Stop_Animation();
      Progress.DifficultyChoice = false;
      Flags.ProgressScreen = false;
      Flags.ProgressRunning = false;
      Fade();
      Game.Difficulty = Checked_Difficulty();
      // The scoring hint names the bonus of the difficulty now chosen.
      Restore_Hint_Texts(Game.Difficulty);
      Start_New_Level();
      Save_Game(true);
      return true;
    case kDifficultyMenu:
      Stop_Animation();
      To_Menu();
      return true;
  }
  return false;
}

bool Next_Step_Action(bool won) {
  switch (Take_Clicked(std::array{0, kNextStepMenu})) {
    case 0:
      Stop_Animation();
      if (won) Game.LevelWon = false;
      Into_Level();
      Save_Game(true);
      return true;
    case kNextStepMenu:
      Level_Due_To_Menu();
      return true;
  }
  return false;
}

bool Game_Ended_Action() {
  if (Take_Clicked(std::array{0}) != 0) return false;
  Stop_Animation();
  if (Game.GameCompleted) Save_Game(false);
  // A result for the Hall of Fame is entered in its dialog.
  if (Qualifies_For_Hall_Of_Fame() && Game.Score > 0) {
    Flags.ProgressRunning = false;
    Wait(kHallOfFamePauseMs, true);
    Open_Screen_Dialog(std::string(kHallOfFameDialog));
    return true;
  }
  if (Game.LevelFailed) {
    Restart_After_Game_Over();
    Flags.ProgressRunning = false;
    Fade();
    Start_Progress();
    return true;
  }
  To_Menu();
  return true;
}
}  // namespace

ProgressScreenState Progress_Action_State() {
  if (Progress.ContinuePrompt) return ProgressScreenState::Continue;
  if (Progress.DifficultyChoice) return ProgressScreenState::Difficulty;
  if (Game.RetryLevel) return ProgressScreenState::Retry;
  if (Game.LevelWon && !Game.GameCompleted) return ProgressScreenState::LevelWon;
  return ProgressScreenState::GameEnded;
}

int Progress_Menu_Button() {
  switch (Progress_Action_State()) {
    case ProgressScreenState::Continue: return kContinueMenu;
    case ProgressScreenState::Difficulty: return kDifficultyMenu;
    case ProgressScreenState::Retry:
    case ProgressScreenState::LevelWon: return kNextStepMenu;
    case ProgressScreenState::GameEnded: return -1;
  }
  return -1;
}

bool Progress_Screen_Action() {
  switch (Progress_Action_State()) {
    case ProgressScreenState::Continue: return Continue_Action();
    case ProgressScreenState::Difficulty: return Difficulty_Action();
    case ProgressScreenState::Retry: return Next_Step_Action(false);
    case ProgressScreenState::LevelWon: return Next_Step_Action(true);
    case ProgressScreenState::GameEnded: return Game_Ended_Action();
  }
  return false;
}
