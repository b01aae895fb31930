// The frame loop's input and its animation tables: clicks read at the frame
// edges, the keys of a running level, the pop-ups' steps and the capped
// table of changed areas.
#include <gtest/gtest.h>

#include "game/level_setup.h"
#include "game/popups.h"
#include "game/run_tables.h"
#include "game/wells.h"
#include "dialogs/screen_buttons.h"
#include "loop/game_buttons.h"
#include "loop/game_tick.h"
#include "loop/level_complete.h"
#include "loop/piece_handling.h"
#include "loop/popup_drawing.h"
#include "support/loop_fixture.h"

namespace {
class FrameInput : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    Game.Level = 1;
    Reset_Level();
    // The mouse rests on the middle of well 1's piece.
    const WellPiece& p = Wells[1];
    const WellShape& s = WellShapes[p.Shape + p.Rotation];
    display.mouse_x = p.X + s.Width / 2;
    display.mouse_y = p.Y + s.Height / 2;
  }
};

TEST_F(FrameInput, AHeldButtonIsNoClickAndAQuickClickBetweenFramesIs) {
  display.mouse_buttons = Button_Left;  // held when the level starts
  Enter_Level_Loop();
  Run_Frame(false);
  EXPECT_FALSE(Game.Carrying) << "a button held at entry does not pick";
  display.mouse_buttons = 0;
  Run_Frame(false);
  EXPECT_FALSE(Game.Carrying);

  std::int32_t stock = WellStock[1];
  display.pressed_buttons = Button_Left;  // down and up again between two frames
  Run_Frame(false);
  EXPECT_TRUE(Game.Carrying) << "the quick click picks the piece";
  EXPECT_EQ(WellStock[1], stock - 1);
  Wrap_Up_Loop();
}

TEST_F(FrameInput, DeactivationEndsTheLoopAtOnceAndTheLevelStaysRunning) {
  Enter_Level_Loop();
  EXPECT_FALSE(Run_Frame(false));
  // A knight still walking: the board is not calm, yet the loop ends.
  KnightMoves[1] = {true, 202, 100, 100, 100.0f, 200.0f, 0.0f, -6.0f, true};
  Flags.DeactivationPending = Flags.HaltRequest = true;
  EXPECT_TRUE(Run_Frame(false));
  Wrap_Up_Loop();
  EXPECT_TRUE(Flags.LevelRunning) << "a halted level can be resumed";
  EXPECT_FALSE(Flags.HaltRequest);
  EXPECT_FALSE(Game.TickActive);
  EXPECT_EQ(Timing.WaitDepth, 0);
  EXPECT_TRUE(KnightMoves[1].Active) << "the walk goes on when the level resumes";
  Flags.DeactivationPending = false;
}

TEST_F(FrameInput, ATimeUpLossStartsAgainWhenAHaltedLevelResumes) {
  Game.GameMode = kArcade;
  Game.TimeMinutes = 0;
  Game.TimeSeconds = 1;
  Enter_Level_Loop();
  for (int f = 0; f < 40; ++f) Run_Frame(false);
  ASSERT_TRUE(Game.TimeUp);
  EXPECT_EQ(Game.EndStage, 2) << "the loss counts down (3, and the second is over at once)";
  // A halt (the window was left) and the return: entering the loop forgets
  // the countdown, the clock starts it again.
  Flags.DeactivationPending = Flags.HaltRequest = true;
  ASSERT_TRUE(Run_Frame(false));
  Wrap_Up_Loop();
  Flags.DeactivationPending = false;
  Enter_Level_Loop();
  EXPECT_EQ(Game.EndStage, 0);
  bool ended = false;
  for (int f = 0; f < 400 && !ended; ++f) ended = Run_Frame(false);
  EXPECT_TRUE(ended) << "the level is lost after all";
  Wrap_Up_Loop();
  EXPECT_TRUE(Game.RetryLevel);
  EXPECT_EQ(Game.Lives, 2);
}

TEST_F(FrameInput, KeysOfARunningLevel) {
  Wells[2] = {};  // well 2 is empty
  struct Case {
    int key;
    bool carrying;
    std::int32_t end_stage;
    bool consumed;
    std::int32_t key_well;
    bool right_click;
  };
  const Case cases[] = {
      {'3', false, 0, true, 3, false},     {Key_F1, false, 0, true, 1, false},
      {Key_F4, false, 0, true, 4, false},  {'2', false, 0, true, 0, false},   // an empty well is not chosen
      {'1', false, 2, true, 0, false},     // nothing is picked while a loss counts down
      {'1', true, 0, false, 0, false},     {Key_Space, true, 0, true, 0, true},
      {Key_Space, false, 0, false, 0, false}, {'5', false, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    GameInput = {};
    Game.Carrying = c.carrying;
    Game.EndStage = c.end_stage;
    EXPECT_EQ(Key_Down_In_Game(c.key), c.consumed) << "key " << c.key;
    EXPECT_EQ(GameInput.KeyWell, c.key_well) << "key " << c.key;
    EXPECT_EQ(GameInput.RightClick, c.right_click) << "key " << c.key;
  }
}

// Esc in a running level is a click of the Pause button in the next frame,
// also with a piece in hand (it stays there); a level that is ending ignores
// it, and a key left from an earlier run of the loop is forgotten.
TEST_F(FrameInput, EscIsTakenAsThePauseButtonInTheNextFrame) {
  static int waits_run = 0;
  Loop_Host.Run_tmrWait = [] { ++waits_run; };
  struct Case {
    const char* what;
    bool carrying;
    std::int32_t end_stage;
    bool paused;
  } const cases[] = {{"empty hand", false, 0, true}, {"piece in hand", true, 0, true}, {"loss counting down", false, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    waits_run = 0;
    Game.Carrying = false;
    Enter_Level_Loop();
    Place_Large_Button(kGamePause, 687, 500, 87, 37);
    if (c.carrying) {
      display.pressed_buttons = Button_Left;  // picks well 1's piece
      Run_Frame(false);
      ASSERT_TRUE(Game.Carrying);
    }
    Game.EndStage = c.end_stage;
    Run_Frame(false);
    EXPECT_FALSE(ScreenControls.LargeButtons[kGamePause].clicked) << "no key, no pause";
    LoopRun.PauseKey = true;
    Run_Frame(false);
    EXPECT_EQ(ScreenControls.LargeButtons[kGamePause].clicked, c.paused);
    EXPECT_EQ(waits_run, c.paused ? 1 : 0);
    EXPECT_FALSE(LoopRun.PauseKey) << "the key is taken once";
    if (c.carrying) EXPECT_TRUE(Game.Carrying) << "the piece stays in hand";
    Game.EndStage = 0;
    Wrap_Up_Loop();
    ScreenControls.LargeButtons[kGamePause].clicked = false;
  }
  LoopRun.PauseKey = true;
  waits_run = 0;
  Enter_Level_Loop();
  Run_Frame(false);
  EXPECT_FALSE(ScreenControls.LargeButtons[kGamePause].clicked) << "a key of an earlier run is forgotten";
  Wrap_Up_Loop();
}

TEST(PopupSteps, FadeInHoldFadeOutRisingAllTheWay) {
  ScorePopups = {};
  ScorePopup& p = ScorePopups[5];
  p.Active = true;
  p.Step = 1;
  p.Hold = 3;
  p.Top = 100;
  std::vector<int> steps;
  while (p.Step != 18 && steps.size() < 100) {
    Step_Popups();
    steps.push_back(p.Step);
  }
  // Eight steps in, three frames held at 9, eight steps out.
  EXPECT_EQ(steps, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(p.Top, 100 - 18) << "one pixel up in every frame it was shown";
  Free_Finished_Popups();
  EXPECT_FALSE(p.Active);
  EXPECT_EQ(Popup_Opacity(1), 28);
  EXPECT_EQ(Popup_Opacity(8), 224);
  EXPECT_EQ(Popup_Opacity(10), 227);
  EXPECT_EQ(Popup_Opacity(17), 31);

  // A collecting pop-up (step 0) neither moves nor rises.
  ScorePopup& collecting = ScorePopups[6];
  collecting = {};
  collecting.Active = true;
  collecting.Top = 50;
  Step_Popups();
  EXPECT_EQ(collecting.Step, 0);
  EXPECT_EQ(collecting.Top, 50);
  ScorePopups = {};
}

TEST(DirtyRects, AFrameKeepsAtMostThreeHundred) {
  Clear_Dirty_Rects();
  for (int i = 0; i < 301; ++i) Add_Dirty_Rect(i, 0, 1, 1);
  EXPECT_EQ(Dirty.DirtyCount, 300);
  EXPECT_EQ(Dirty.DirtyRects[300].x, 299) << "the 301st is dropped";
  Clear_Dirty_Rects();
}

TEST(LevelCompleteSparkles, BigOnesPulse) {
  bool growing = false;  // the slot's last big sparkle was shrinking
  int step = 6;
  std::vector<int> steps;
  for (int i = 0; i < 8; ++i) steps.push_back(step = Next_Big_Sequence_Step(step, growing, 0.9));
  EXPECT_EQ(steps, (std::vector<int>{7, 8, 9, 8, 7, 6, 7, 8}));
  EXPECT_EQ(Next_Big_Sequence_Step(8, growing, 0.8), 8) << "only when r > 0.8";
}
}  // namespace
