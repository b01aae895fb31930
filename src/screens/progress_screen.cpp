// Composing the progress map: the header of the state, the game's figures,
// the markers of the finished levels, the prompt and the buttons.
#include "screens/progress_screen.h"

#include <string>

#include "core/app_state.h"
#include "core/program_folder.h"
#include "dialogs/dialog_atlas.h"
#include "dialogs/dialog_state.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "game/levels.h"
#include "game/progression.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "replay/replay_store.h"
#include "screens/form_window.h"
#include "screens/progress_animation.h"
#include "screens/progress_markers.h"
#include "screens/progress_texts.h"
#include "screens/screen_flow.h"

// Shared with the rest of the progress screen. Offer_Difficulty sets DifficultyChoice while the
// header is drawn, and Progress_Screen_State reads it later when the buttons are chosen. Nothing
// in this file clears either flag.
ProgressState Progress;

namespace {
constexpr int kTextFont = 4;
constexpr int kFigureFont = 9;

// A rectangle of the misc picture (source_x, source_y, width, height) and the place (x, y) on the
// Stage where Copy_Piece puts it.
struct Piece {
  int source_x, source_y, width, height, x, y;
};
constexpr Piece kHeaderGameOver{0, 471, 218, 51, 290, 59};
constexpr Piece kHeaderRetry{344, 522, 223, 38, 292, 66};
constexpr Piece kHeaderContinue{0, 332, 304, 49, 247, 60};
constexpr Piece kHeaderLevelWon{0, 273, 320, 58, 238, 58};
constexpr Piece kHeaderNewGame{0, 522, 343, 44, 227, 59};
constexpr Piece kHeaderCompleted{0, 382, 341, 62, 227, 55};
constexpr Piece kDecoration{324, 215, 99, 92, 635, 353};
constexpr Piece kNextLevelLabel{0, 632, 116, 32, 331, 508};

struct Text {
  const char* text;
  int x, y;
};

void Copy_Piece(const Piece& p) {
  Blit(Stage.Picture(), p.x, p.y, MiscBitmap.Picture(), p.source_x, p.source_y, p.width, p.height);
}

void Draw(const Text& t, int font) { Draw_Text(t.text, t.x, t.y, Stage.Picture(), font); }

void Draw_Centred(const std::string& text, int centre, int y) {
  Draw_Text(text, Centred_Text_Left(text, centre, kFigureFont), y, Stage.Picture(), kFigureFont);
}

// The tests run in order, so a failed level wins over a retry and a retry wins over the continue
// prompt. Levels 1 to kLevelCount-1 give the won header and level 0 gives the new-game header. Any
// other level, such as kLevelCount or beyond, falls through to the completed header. It returns a
// reference to one of the constants so that Draw_Header can tell the header apart by address.
const Piece& Header() {
  if (Game.LevelFailed) return kHeaderGameOver;
  if (Game.RetryLevel) return kHeaderRetry;
  if (Progress.ContinuePrompt) return kHeaderContinue;
  if (Game.Level >= 1 && Game.Level < kLevelCount) return kHeaderLevelWon;
  if (Game.Level == 0) return kHeaderNewGame;
  return kHeaderCompleted;
}

// The three difficulty radio boxes, Normal checked, with their labels.
void Offer_Difficulty() {
  struct Box {
    int x, width;
    Text label;
  };
  constexpr Box kBoxes[3] = {{497, 75, {"Easy", 530, 468}}, {577, 90, {"Normal", 609, 468}},
                             {674, 73, {"Hard", 706, 468}}};
  constexpr int kBoxY = 467;
  // This is set before Draw_Prompt_And_Buttons runs, so that Progress_Screen_State picks the
  // Difficulty state for a new game.
  Progress.DifficultyChoice = true;
  Draw({"Select Difficulty", 540, 435}, kFigureFont);
  for (int k = 0; k < 3; ++k) {
    CheckBoxRecord& box = Dialogs.ScreenCheckBoxes[std::size_t(k)];
    // Clearing the record first drops whatever an earlier screen left in this slot.
    box = CheckBoxRecord{};
    box.inUse = box.radio = true;
    box.relX = box.screenX = kBoxes[k].x;
    box.relY = box.screenY = kBoxY;
    box.width = kBoxes[k].width;
    box.height = dialog_atlas::CheckBoxSize;
    // Only Normal starts checked, and its flag also picks which atlas column is copied for the box
    // picture.
    box.checked = k == kNormal;
    int source_x = box.checked ? dialog_atlas::CheckBoxCheckedX : dialog_atlas::CheckBoxUncheckedX;
    Blit(Stage.Picture(), box.relX, box.relY, MiscBitmap.Picture(), source_x, dialog_atlas::CheckBoxPlainY,
         dialog_atlas::CheckBoxSize, dialog_atlas::CheckBoxSize);
    Draw(kBoxes[k].label, kTextFont);
  }
}

// Step 2: the header, the decoration and what belongs to the header's state.
void Draw_Header() {
  const Piece& header = Header();
  Copy_Piece(header);
  Copy_Piece(kDecoration);
  // Comparing addresses works because Header always returns one of the file's constants.
  if (&header == &kHeaderLevelWon) {
    Copy_Piece(kNextLevelLabel);
    // The number of the level that comes next; after winning level 3 it shows 4.
    Draw_Text(std::to_string(Game.Level + 1), 448, 508, Stage.Picture(), kFigureFont);
  } else if (&header == &kHeaderNewGame) {
    Offer_Difficulty();
  }
}

// Step 3: the mode, and the difficulty once it has been chosen.
void Draw_Mode() {
  bool arcade = Game.GameMode == kArcade;
  // A game that hasn't started a level shows only the mode, a little lower on the screen. Once a
  // level is reached, the mode moves up to make room for the difficulty line.
  if (Game.Level < 1) {
    Draw(arcade ? Text{"Arcade Game", 90, 67} : Text{"Adventure Game", 78, 67}, kTextFont);
    return;
  }
  Draw(arcade ? Text{"Arcade Game", 92, 56} : Text{"Adventure Game", 81, 56}, kTextFont);
  constexpr Text kDifficulty[3] = {{"Difficulty - Easy", 78, 75}, {"Difficulty - Normal", 70, 75},
                                   {"Difficulty - Hard", 78, 75}};
  // A difficulty outside Easy to Hard draws no difficulty line at all.
  if (Game.Difficulty >= kEasy && Game.Difficulty <= kHard) Draw(kDifficulty[Game.Difficulty], kTextFont);
}

// Step 5: the player and the game's figures.
void Draw_Figures() {
  Draw_Centred(PlayerName, 662, 74);  // names are kept trimmed
  Draw_Text(std::to_string(Game.Level), 679, 122, Stage.Picture(), kFigureFont);
  Draw_Centred(Level_Score_Text(Game.LevelScore), 662, 178);
  Draw_Centred(Score_Text(Game.Score), 662, 232);
}

void Use_Sheet(const char* file, int rows) {
  Load_Screen_Button_Sheet(Program_Path(std::string("images/") + file), rows);
}

// Step 6: the best score of the level and its holder.
void Draw_Level_Record() {
  // An unknown mode or level draws nothing, which also keeps the LevelRecords indices within
  // range.
  if (Game.GameMode < 0 || Game.GameMode >= kHallOfFameModes || !Is_Level(Game.Level)) return;
  const HallOfFameEntry& record = LevelRecords[std::size_t(Game.GameMode)][std::size_t(Game.Level)];
  Draw_Centred(Score_Text(record.Score), 174, 454);
  Draw_Centred(record.Name, 174, 501);
}

// The widths of the wide and narrow screen buttons and the height they share.
constexpr int kBig = 142, kSmall = 97, kHigh = 53;

// "Try Again?" and "Play Next Level?": button 0 plays, button 1 leaves for the menu.
void Ask_Question(const Text& question) {
  Use_Sheet("progbtn2.bmp", 2);
  Draw(question, kFigureFont);
  Show_Screen_Button(0, 520, 495, kSmall, kHigh);
  Show_Screen_Button(1, 629, 495, kSmall, kHigh);
}

// Step 10: the prompt and the buttons of the state.
void Draw_Prompt_And_Buttons() {
  // The state is worked out again here rather than taken from the header, because the header and
  // the buttons split the cases differently. A failed level, for example, shows the game-over
  // header with either the Difficulty or the GameEnded buttons.
  switch (Progress_Screen_State()) {
    case ProgressScreenState::Continue:
      Use_Sheet("progrbtn.bmp", 6);
      Draw({"Would you like to start", 512, 444}, kTextFont);
      Draw({"a new game or continue", 507, 459}, kTextFont);
      Draw({"your last game?", 540, 474}, kTextFont);
      Show_Screen_Button(1, 455, 501, kBig, kHigh);
      Show_Screen_Button(2, 601, 501, kBig, kHigh);
      Show_Screen_Button(3, 301, 501, kBig, kHigh);
      break;
    case ProgressScreenState::Retry:
      Ask_Question({"Try Again?", 555, 460});
      break;
    case ProgressScreenState::Difficulty:
      Use_Sheet("progrbtn.bmp", 6);
      Show_Screen_Button(4, 548, 501, kBig, kHigh);
      Show_Screen_Button(5, 346, 501, kBig, kHigh);
      break;
    case ProgressScreenState::GameEnded:
      Use_Sheet("progrbtn.bmp", 6);
      Show_Screen_Button(0, 548, 492, kBig, kHigh);
      break;
    case ProgressScreenState::LevelWon:
      Ask_Question({"Play Next Level?", 527, 455});
      break;
  }
}
}  // namespace

// A game that isn't won, or is completed, shows the Difficulty buttons only if the radio boxes
// were offered. A new game at level 0 gets them because Draw_Header called Offer_Difficulty
// earlier.
ProgressScreenState Progress_Screen_State() {
  if (Progress.ContinuePrompt) return ProgressScreenState::Continue;
  if (Game.RetryLevel) return ProgressScreenState::Retry;
  if (!Game.LevelWon || Game.GameCompleted)
    return Progress.DifficultyChoice ? ProgressScreenState::Difficulty : ProgressScreenState::GameEnded;
  return ProgressScreenState::LevelWon;
}

// The order matters here. Building the stage hides the old buttons and frees the check boxes, and
// the header has to come before the prompt so that DifficultyChoice is already set when the state
// is picked.
void Start_Progress() {
  Build_Screen_Stage("progress");
  Draw_Header();
  Draw_Mode();
  Progress_Start_Game();
  Draw_Figures();
  if (Update_Level_Record()) Link_Level_Record();
  Draw_Level_Record();
  Progress_Game_Completed();
  Progress_Next_Level();
  if (!Game.GameCompleted)
    for (int i = 0; i <= Game.Level - 2; ++i) Draw_Marker(Stage.Picture(), i);
  // The backdrop is copied before the prompt and buttons are drawn, so the animation's copy of the
  // Stage leaves them out.
  ProgressAnim.ProgressBackdrop = Stage;
  Draw_Prompt_And_Buttons();
  // The curtain opening and the enabling of the window are skipped when there is no Form.
  if (Form) Curtain_Open(Form->Window(), Stage.Picture(), 2);
  Reset_Progress_Animation();
  if (Form) Form->Set_Enabled(true);
  Show_Progress();
}
