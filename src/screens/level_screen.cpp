// The game screen's entry procedures and its hand-over at the end of a level.
#include "screens/level_screen.h"

#include "audio/music_flow.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "loop/cell_sprites.h"
#include "loop/game_buttons.h"
#include "loop/game_tick.h"
#include "loop/map_drawing.h"
#include "loop/panel.h"
#include "platform/embedded.h"
#include "replay/replay_recorder.h"
#include "screens/form_window.h"
#include "screens/progress_screen.h"

namespace {
constexpr int kSecondBackgroundFrom = 15;  // levels from 15 on have the second map background
constexpr int kSecondBackgroundX = 24, kSecondBackgroundY = 22;
constexpr int kLastLevel = 36;
}  // namespace

// The Stage is built in a fixed order. If the embedded game picture cannot be loaded, an 800×600
// blank Stage is made instead, so later drawing still has a surface.
void Build_Game_Screen() {
  if (!Stage.CreateFromPicture(Embedded_Resource("game"))) Stage.CreateAtSize(800, 600);
  Forget_Moving_Pictures();
  // From level 15 on, the second background is drawn at (24, 22) over the game picture. If that
  // picture is missing, the first background stays.
  if (Game.Level >= kSecondBackgroundFrom) {
    cBitmap second;
    if (second.CreateFromPicture(Embedded_Resource("game2")))
      second.RenderBitmap(Stage.Picture(), kSecondBackgroundX, kSecondBackgroundY);
  }
  // The map background is saved only after the second background is drawn, so the clean copy kept
  // for later restores includes it.
  Save_Map_Background();
  Load_Large_Button_Sheet(Program_Path("images/gamebtn.bmp"), kGameButtonCount);
  Place_Game_Buttons();
  Save_Panel_Backgrounds();
}

void Show_Game_Screen(int ms_per_step) {
  Draw_Panel();
  Level_Start_Music();
  Curtain_Open(Form->Window(), Stage.Picture(), ms_per_step);
  Draw_Map(false, true);
}

namespace {
// What both entries share once the level is on the board: the screen shown
// and the timer that runs the level.
void Open_Level(int ms_per_step) {
  Show_Game_Screen(ms_per_step);
  // The game timer is enabled only after Show_Game_Screen returns, with the panel, curtain and map
  // already drawn.
  Form->tmrGame.Set_Enabled(true);
  Flags.GameScreen = true;
  Flags.LevelRunning = true;
}
}  // namespace

void Start_New_Level() {
  Build_Game_Screen();
  Begin_Recorded_Level();
  Store_Cell_Backgrounds();
  Open_Level(2);
}

void Continue_on_Level() {
  // Unlike Start_New_Level, the recorded level is continued before the screen is built.
  Continue_Recorded_Level();
  Build_Game_Screen();
  Store_Cell_Backgrounds();
  Open_Level(1);
}

// Requiring Flags.GameScreen makes this false again once Level_End_Hand_Over clears that flag,
// even though LevelWon or LevelFailed stays set.
bool Level_Has_Ended() { return Flags.GameScreen && (Game.LevelWon || Game.LevelFailed || Game.RetryLevel); }

void Level_End_Hand_Over() {
  // A retry counts as a loss for the jingle. The last-level win music plays only for a win on
  // level 36.
  bool lost = Game.LevelFailed || Game.RetryLevel;
  Level_End_Music(Game.LevelWon && Game.Level == kLastLevel, lost);
  Wait(100, true);
  Clear_Map(false);
  Wait(100, true);
  Flags.GameScreen = false;
  Flags.LevelRunning = false;
  Curtain_Close(Form->Window(), Stage.Picture(), 1);
  // The music timer restarts only when music is on.
  if (Options.MusicOn) Form->tmrMusic.Set_Enabled(true);
  Start_Progress();
}
