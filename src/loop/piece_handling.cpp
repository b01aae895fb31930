#include "loop/piece_handling.h"

#include "core/app_state.h"
#include "audio/sample_table.h"
#include "game/rule_sounds.h"
#include "game/board.h"
#include "game/bridges.h"
#include "game/game_state.h"
#include "game/generator.h"
#include "game/hint_requests.h"
#include "game/hints.h"
#include "game/single_random.h"
#include "game/wells.h"
#include "loop/cauldron.h"
#include "loop/dirty_rects.h"
#include "loop/game_buttons.h"
#include "loop/hand.h"
#include "loop/loop_state.h"
#include "loop/panel.h"
#include "loop/well_display.h"
#include "platform/display.h"

bool RotateHintDone = false;

namespace {
constexpr int kPickHint = 3, kRotateHint = 4, kNoRoomHint = 6;

// One of `count` samples from `first` at random (the draw only when effects are on).
void Play_Random_Sound(int first, int count, int volume = 100) {
  if (Options.SoundOn) Request_Sound(first + int(Rnd_Single_Decor() * float(count)), volume);
}

void Rotate_In_Hand() {
  if (Hand.CarriedShape != 1) {
    Request_Sound(kSoundRotate, 40);
    Rotate_Piece();
    HintRecord& hint = Hints[kRotateHint];
    if (Game.Level > 2) {
      hint.TimesLeft = 0;
      hint.Triggered = false;
      RotateHintDone = true;
    } else {
      hint.TimesLeft = -25;
    }
  }
  GameInput.RightClick = false;
}

void Lay_Piece() {
  Play_Random_Sound(kSoundPieceLaid1, 4);
  Game.Carrying = false;
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (!cell.DropTarget) continue;
    cell.Content = cell.PreviewColour;
    cell.DropTarget = false;
    cell.Dirty = true;
    cell.Fresh = true;
  }
  Check_Bridges(false);
  GameInput.LeftClick = false;
  Hints[kPickHint].TimesLeft = -1;
}

// The first well (1..4, skipping empty ones) that the click or the key chose.
int Chosen_Well() {
  for (int w = 1; w <= kWellCount; ++w) {
    const WellPiece& p = Wells[std::size_t(w)];
    if (p.Shape < 1) continue;
    bool ball_hit = p.Hidden && In_Crystal_Ball_Box(w, GameInput.MouseX, GameInput.MouseY);
    bool piece_hit = (!p.Hidden || w == kSingleCrystalWell) && In_Piece_Box(w, GameInput.MouseX, GameInput.MouseY);
    if (GameInput.LeftClick && (ball_hit || piece_hit)) return w;
    if (GameInput.KeyWell == w) return w;
  }
  return 0;
}

void Pick_From_Well(int w) {
  GameInput.KeyWell = 0;
  if (Cauldron.NoRoom) {
    Cauldron.NoRoom = false;
    Cauldron.CauldronFrame = 0;
    Cauldron.CauldronActive = true;
  }
  WellPiece& well = Wells[std::size_t(w)];
  if (well.Hidden) Request_Sound(kSoundCrystalBall, 80);
  else Play_Random_Sound(kSoundPiecePicked1, 2, 50);
  --WellStock[std::size_t(w)];
  Draw_Well_Background(w);
  Draw_Stock_Number(w);
  Add_Dirty_Rect(Well_Area(w));
  Pick_Up_Piece(w);
  if (!Piece_Fits_Map(Carried_Piece_Record())) {
    Raise_Hint(kNoRoomHint, Hints[kNoRoomHint].Delay, kCauldronHintX, kCauldronHintY);
    Cauldron.NoRoom = true;
    Start_Cauldron_Loop();
  } else if (Hand.CarriedShape != 1) {
    // Each piece that could be turned brings the rotation hint closer.
    HintRecord& hint = Hints[kRotateHint];
    if (hint.TimesLeft < 0 && !RotateHintDone && ++hint.TimesLeft == 0) {
      hint.TimesLeft = 1;
      hint.Triggered = true;
    }
  }
  if (WellStock[std::size_t(w)] < 1) well.Shape = 0;
  else Generate_Piece(w, true);
  Game.Carrying = true;
}
}  // namespace

bool Free_To_Act() { return Game.EndStage == 0 && !Flags.HaltRequest && !Game.LevelWon; }

void Loss_Blink() {
  if (Game.EndStage < 1 || Game.EndStage > 4 || Game.EmptyHandedAtLoss || Flags.HaltRequest || Game.LevelWon) return;
  if (LoopRun.FrameInSecond % 10 > 4) {
    Game.Carrying = true;
  } else {
    Game.Carrying = false;
    Clear_Drop_Targets();
  }
}

void Handle_Piece() {
  if (Game.Carrying) Follow_Mouse(GameInput.MouseX, GameInput.MouseY);
  if (Game.Carrying && GameInput.RightClick) Rotate_In_Hand();
  if (Game.Carrying && GameInput.LeftClick && Hand.DropValid && Free_To_Act()) Lay_Piece();
  if (Game.Carrying && GameInput.LeftClick && In_Cauldron_Drop_Zone(GameInput.MouseX, GameInput.MouseY)) {
    Drop_Into_Cauldron();
    // A piece dropped while it blinks at a loss is gone for good.
    if (Game.EndStage > 0) Game.EmptyHandedAtLoss = true;
  }
  if (!Game.Carrying && (GameInput.LeftClick || GameInput.KeyWell > 0) && Free_To_Act()) {
    if (int w = Chosen_Well()) Pick_From_Well(w);
  }
  if (!Game.Carrying && Free_To_Act()) Serve_Game_Buttons();
  // Esc pauses even with a piece in hand (the piece stays there), which the
  // Pause button cannot be clicked with; a level that is ending ignores it.
  if (LoopRun.PauseKey && Free_To_Act()) Click_Game_Button(kGamePause);
  LoopRun.PauseKey = false;
  GameInput.RightClick = false;
  GameInput.LeftClick = false;

  bool over_cauldron = Animate_Cauldron();
  if (Game.Carrying && !over_cauldron && Free_To_Act()) Test_Drop();
  Highlight_Wells();
  Animate_Wells();
}

bool Key_Down_In_Game(int key) {
  if (key == Key_Space && Game.Carrying) {
    GameInput.RightClick = true;
    return true;
  }
  int well = key >= '1' && key <= '4' ? key - '0' : key >= Key_F1 && key <= Key_F4 ? key - Key_F1 + 1 : 0;
  if (well == 0 || Game.Carrying) return false;
  // A well that holds no piece is not chosen; the key is still the game's.
  if (Game.EndStage == 0 && Wells[std::size_t(well)].Shape >= 1) GameInput.KeyWell = well;
  return true;
}
