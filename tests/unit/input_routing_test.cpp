// The routing of the window's mouse and key events, headless: a null display,
// the virtual clock, test sheets for the screen buttons and the dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/activation.h"
#include "app/dialog_drag.h"
#include "app/display_mode.h"
#include "app/frm_start.h"
#include "app/screen_keys.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "game/wells.h"
#include "gfx/resources.h"
#include "loop/loop_state.h"
#include "persist/player_table.h"
#include "platform/null_display.h"
#include "screens/hof_story_screens.h"
#include "screens/progress_screen.h"
#include "screens/screen_flow.h"
#include "support/dialog_fixture.h"

namespace {
// kButtonW x kButtonH is the cell size of both test sheets and of the OK button that the dialog
// tests place.
constexpr int kButtonX = 300, kButtonY = 200, kButtonW = 139, kButtonH = 50;

// The code under test works through globals (Flags, Game, Timing, Wells, screen controls), so
// every test starts by resetting them. The fixture builds frmStart on a null display with a
// virtual clock and routes dialog sounds into Sounds(), so a test can check which samples played.
class InputRoutingTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Cleared before the form is built, so no flag, timer state or well left by an earlier test
    // can reach this one.
    Reset_App_State();
    Timing = {};
    Game = {};
    GameInput = {};
    Wells = {};
    Hide_Screen_Buttons();
    HofScreenTabs = {};
    form = std::make_unique<frmStart>(display, clock, SettingsStore(folder_ / "Brivale.ini"));
    // Each played sample number is recorded; a press on a live screen button shows up as 18.
    Dialog_Host.Play_Sound = [](int sample) { Sounds().push_back(sample); };
    Options.FullScreen = false;
    Load_Test_Sheet(ScreenControls.ScreenButtonSheet, folder_, "scrbtn.bmp", 3, 3, kButtonW, kButtonH, kWhite);
    Load_Test_Sheet(ScreenControls.LargeButtonSheet, folder_, "largebtn.bmp", 3, 4, kButtonW, kButtonH, kWhite);
    // The front buffer starts black, so pixel checks see only what the routing itself draws.
    Fill(display.Front(), display.Front().Bounds(), kBlack);
  }
  // The form goes first. Timing is cleared because the tmrWait tests leave WaitDepth and SkipWaits
  // set.
  void TearDown() override {
    form.reset();
    Timing = {};
    DialogTest::TearDown();
  }
  // Hands one event straight to On_Event with no queue between. clicks = 2 marks the second press
  // of a double click.
  void Send(InputEvent::Kind kind, int x, int y, int button = Button_Left, int clicks = 1) {
    InputEvent e;
    e.kind = kind;
    e.x = x, e.y = y, e.button = button, e.clicks = clicks;
    form->On_Event(e);
  }
  // repeat = true marks an auto-repeat of a held key, which AHeldKeyActsOnce expects to be
  // ignored.
  void Key(int key, int modifiers = 0, bool repeat = false) {
    InputEvent e;
    e.kind = InputEvent::KeyDown;
    e.key = key, e.modifiers = modifiers, e.repeat = repeat;
    form->On_Event(e);
  }
  // The colour the test sheet gives button b's cell in column c.
  static Pixel Cell_Colour(int b, ButtonCell c) { return Rgb(b * 3 + int(c) + 1, 50, 60); }
  // The Hall of Fame's tabs and its way back, as Start_HoF places them.
  void Hof_Tabs() {
    // The three tabs sit at x 70, 230 and 390, y 497. Disabling the local tab marks it as the
    // selected one.
    Flags.HofScreen = true;
    for (int b = 0; b < 3; ++b) Place_Screen_Button(b, 70 + 160 * b, 497, kButtonW, kButtonH);
    ScreenControls.ScreenButtons[kLocalTab].disabled = true;
  }

  // The form is declared after the display and clock and is reset first in TearDown, so it never
  // outlives them.
  NullDisplay display;
  VirtualClock clock;
  std::unique_ptr<frmStart> form;
};

// By the cases: a screen button at (100,100) sized 189x53 takes x 111..275 and y 111..139, both
// ends included. A large button at (100,100) sized 179x207 takes x 107..269 and y 107..299.
TEST_F(InputRoutingTest, HitBoxesAreInsetAndIncludeTheirEdges) {
  Place_Screen_Button(0, 100, 100, 189, 53);
  Place_Large_Button(0, 100, 100, 179, 207);
  struct Case {
    int x, y;
    bool small, large;
  } cases[] = {
      {111, 111, true, true},    {110, 111, false, true},   {111, 110, false, true},
      {275, 139, true, false},   {276, 139, false, false},  {275, 140, false, false},
      {107, 107, false, true},   {106, 107, false, false},  {269, 299, false, true},
      {270, 299, false, false},  {269, 300, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(In_Screen_Button(0, c.x, c.y), c.small) << c.x << ", " << c.y;
    EXPECT_EQ(In_Large_Button(0, c.x, c.y), c.large) << c.x << ", " << c.y;
  }
}

TEST_F(InputRoutingTest, HoverPressAndReleaseInsideRunTheActionOnce) {
  Hof_Tabs();
  // Tab 1 spans x 230..368. The pixel checks at (235,502) read 5 px in from its corner, where the
  // drawn cell's colour shows.
  const int x = 70 + 160 + 50, y = 497 + 20;  // inside tab 1
  Send(InputEvent::MouseMove, x, y, Button_None);
  EXPECT_EQ(display.Front().At(230 + 5, 497 + 5), Cell_Colour(1, kCellHover));
  Send(InputEvent::MouseDown, x, y);
  EXPECT_EQ(display.Front().At(230 + 5, 497 + 5), Cell_Colour(1, kCellPressed));
  EXPECT_EQ(Sounds(), std::vector<int>{18});
  EXPECT_TRUE(ScreenControls.ScreenButtons[1].held);
  // With no wait running, the release runs tmrWait at once. The clicked tab becomes the disabled,
  // selected one and the click flag is consumed.
  Send(InputEvent::MouseUp, x, y);
  // The click ran tmrWait at once: the Internet tab is now the selected one.
  EXPECT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  EXPECT_TRUE(ScreenControls.ScreenButtons[1].disabled);
  EXPECT_FALSE(ScreenControls.ScreenButtons[0].disabled);
  EXPECT_FALSE(form->tmrWait.Enabled());
  EXPECT_TRUE(form->Enabled());
  EXPECT_FALSE(Any_Screen_Button_Clicked());
}

TEST_F(InputRoutingTest, ReleaseOutsideTheHitBoxDrawsTheNormalCellAndStartsNothing) {
  Hof_Tabs();
  Send(InputEvent::MouseDown, 280, 517);
  // Moving out with the button held redraws the normal cell. Releasing there clears held without
  // setting clicked.
  Send(InputEvent::MouseMove, 280, 600 - 30, Button_Left);
  EXPECT_EQ(display.Front().At(235, 502), Cell_Colour(1, kCellNormal)) << "the held button shows normal outside";
  Send(InputEvent::MouseUp, 280, 570);
  EXPECT_FALSE(ScreenControls.ScreenButtons[1].clicked);
  EXPECT_FALSE(ScreenControls.ScreenButtons[1].held);
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
  EXPECT_FALSE(form->tmrWait.Enabled());
}

TEST_F(InputRoutingTest, TheSelectedTabAndPressesOnNothingMakeNoSound) {
  Hof_Tabs();
  // A disabled button and empty space both take a press silently.
  Send(InputEvent::MouseDown, 120, 517);  // the selected (disabled) local tab
  Send(InputEvent::MouseUp, 120, 517);
  Send(InputEvent::MouseDown, 400, 300);  // nothing there
  Send(InputEvent::MouseUp, 400, 300);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(Any_Screen_Button_Clicked());
}

TEST_F(InputRoutingTest, TheSecondPressOfADoubleClickIsNoPressAndItsReleaseNoClick) {
  Hof_Tabs();
  // The double-click press is not taken, so its release finds nothing held and nothing is
  // selected.
  Send(InputEvent::MouseDown, 280, 517, Button_Left, 2);
  Send(InputEvent::MouseUp, 280, 517);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
}

TEST_F(InputRoutingTest, InputIsIgnoredWhileInactiveOrWhileAHelpBubbleIsUp) {
  Hof_Tabs();
  // Each flag is set for one full press and release, then cleared, so each one alone is shown to
  // block the click.
  for (bool* flag : {&Flags.AppInactive, &Flags.InGameHelpShown}) {
    *flag = true;
    Send(InputEvent::MouseDown, 280, 517);
    Send(InputEvent::MouseUp, 280, 517);
    *flag = false;
  }
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
}

TEST_F(InputRoutingTest, tmrWaitDefersWhileAWaitRunsThenActs) {
  Hof_Tabs();
  ScreenControls.ScreenButtons[1].clicked = true;
  form->tmrForm_Buttons.Set_Enabled(true);
  // WaitDepth 1 stands for a wait in progress. The handler must defer: it disables the form, asks
  // waits to skip and the loop to halt, saves and stops the buttons timer, and keeps itself
  // enabled to try again.
  Timing.WaitDepth = 1;
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  EXPECT_FALSE(form->Enabled()) << "input is blocked while the action waits";
  EXPECT_TRUE(Timing.SkipWaits);
  EXPECT_TRUE(Flags.HaltRequest);
  EXPECT_TRUE(Flags.SavedButtonsTimer);
  EXPECT_FALSE(form->tmrForm_Buttons.Enabled());
  EXPECT_TRUE(form->tmrWait.Enabled());
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab) << "nothing acted yet";

  // With the wait over, the same handler acts on the saved click and undoes every deferral step.
  Timing.WaitDepth = 0;
  form->tmrWait.Handler();
  EXPECT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  EXPECT_FALSE(form->tmrWait.Enabled());
  EXPECT_FALSE(Timing.SkipWaits);
  EXPECT_FALSE(Flags.HaltRequest);
  EXPECT_TRUE(form->Enabled());
}

TEST_F(InputRoutingTest, MenuGameButtonsWithoutAPlayerStayOnTheMenuAndExitEndsTheProgram) {
  Flags.MenuScreen = true;
  PlayerName.clear();
  // On the menu, screen button 3 is the one that ends the program, as the second half shows. Large
  // button 0 chooses Arcade but does not leave the menu while PlayerName is empty.
  Place_Screen_Button(3, 92, 413, 189, 53);
  Place_Large_Button(0, 49, 176, 179, 207);
  ScreenControls.LargeButtons[0].clicked = true;
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  EXPECT_EQ(Game.GameMode, 1) << "Arcade";
  EXPECT_TRUE(Flags.MenuScreen) << "no player: no game starts";
  EXPECT_FALSE(form->Quit_Requested());

  ScreenControls.ScreenButtons[3].clicked = true;
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  EXPECT_TRUE(form->Quit_Requested());
  EXPECT_TRUE(Flags.Loading) << "activation is ignored from now on";
}

TEST_F(InputRoutingTest, tmrWaitWithNoClickedButtonOnlyEnablesTheWindowAgain) {
  Hof_Tabs();
  // The frame is copied before the handler runs, and all 800x600 pixels are compared afterwards to
  // prove nothing was drawn.
  const Surface before = display.Front();
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  EXPECT_TRUE(form->Enabled());
  EXPECT_FALSE(form->tmrWait.Enabled());
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
  EXPECT_FALSE(Any_Dialog_Active());
  const Surface& after = display.Front();
  EXPECT_TRUE(std::equal(after.Data(), after.Data() + 800 * 600, before.Data())) << "nothing was drawn";
}

// A pending deactivation outranks the clicked button. The handler shows the pause notice in sprite
// slot 2, saves and stops the scrollbars timer, and leaves the click flag set. It also enables the
// form again and installs the activation hook, and it does not set GamePaused.
TEST_F(InputRoutingTest, tmrWaitAfterDeactivationPausesTheLevelInsteadOfActing) {
  Flags.GameScreen = true;
  Flags.DeactivationPending = true;
  Place_Large_Button(1, 687, 500, 87, 37);
  ScreenControls.LargeButtons[1].clicked = true;
  form->tmrForm_Scrollbars.Set_Enabled(true);
  Resources.DialogSprites[0].active = true;  // a dialog covers the map: it stays
  form->Set_Enabled(false);
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  EXPECT_FALSE(Flags.DeactivationPending);
  EXPECT_TRUE(Flags.SavedScrollbarsTimer);
  EXPECT_FALSE(form->tmrForm_Scrollbars.Enabled());
  EXPECT_TRUE(Resources.DialogSprites[2].active) << "the pause notice";
  EXPECT_TRUE(form->Enabled());
  EXPECT_TRUE(form->Activation_Hook_Installed());
  EXPECT_TRUE(ScreenControls.LargeButtons[1].clicked) << "the pause is no button action";
  EXPECT_FALSE(Flags.GamePaused);
}

TEST_F(InputRoutingTest, ActivationClosesThePauseNoticeAndTheLevelRunsOn) {
  Flags.GameScreen = Flags.LevelRunning = true;
  Flags.DeactivationPending = true;
  form->tmrForm_Buttons.Set_Enabled(true);
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  ASSERT_TRUE(Resources.DialogSprites[2].active) << "the pause notice";
  ASSERT_FALSE(form->tmrForm_Buttons.Enabled());

  // Activation removes the notice, turns back on the buttons timer saved by the handler, and
  // starts tmrGame.
  Activate();
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(form->tmrForm_Buttons.Enabled()) << "given back as it was";
  EXPECT_TRUE(form->tmrGame.Enabled());
  EXPECT_TRUE(form->Enabled());

  // A game the player paused keeps waiting for its own dialog.
  form->tmrGame.Set_Enabled(false);
  // With GamePaused set, the handler shows no notice, and activation leaves tmrGame off.
  Flags.GamePaused = true;
  Flags.DeactivationPending = true;
  form->tmrWait.Set_Enabled(true);
  form->tmrWait.Handler();
  EXPECT_FALSE(Resources.DialogSprites[2].active) << "no notice over a paused game";
  Activate();
  EXPECT_FALSE(form->tmrGame.Enabled());
}

TEST_F(InputRoutingTest, AnEdgePressMovesTheWindowOnlyWhenItIsNotFullScreen) {
  // Each drag moves the stored offset by the display's drag_dx and drag_dy, as the final checks
  // show: four drags give 112 + 160 and 84 - 48.
  display.drag_dx = 40, display.drag_dy = -12;
  Environment.WindowOffsetX = 112, Environment.WindowOffsetY = 84;
  display.window_x = 112, display.window_y = 84;
  Options.FullScreen = true;
  Send(InputEvent::MouseDown, 5, 300);
  EXPECT_EQ(display.window_drags, 0);
  Options.FullScreen = false;
  struct Case {
    int x, y;
    bool moves;
  } cases[] = {{21, 300, true},  {22, 300, false},  {400, 21, true},  {400, 22, false}, {778, 300, false},
               {779, 300, true}, {400, 577, false}, {400, 578, true}, {400, 300, false}};
  int expected = 0;
  for (const Case& c : cases) {
    Send(InputEvent::MouseDown, c.x, c.y);
    Send(InputEvent::MouseUp, c.x, c.y);
    expected += c.moves;
    EXPECT_EQ(display.window_drags, expected) << c.x << ", " << c.y;
  }
  EXPECT_EQ(Environment.WindowOffsetX, 112 + 40 * expected);
  EXPECT_EQ(Environment.WindowOffsetY, 84 - 12 * expected);
}

TEST_F(InputRoutingTest, WhileTheTickOwnsTheMouseOnlyTheBorderMovesTheWindow) {
  // With the tick running, a left press in the middle, a right press on the border, and a left
  // press on the border while carrying a piece all leave the window still; only a free left press
  // on the border drags it.
  Game.TickActive = true;
  Send(InputEvent::MouseDown, 400, 300);
  Send(InputEvent::MouseDown, 10, 300, Button_Right);
  Game.Carrying = true;
  Send(InputEvent::MouseDown, 10, 300);
  EXPECT_EQ(display.window_drags, 0);
  Game.Carrying = false;
  Send(InputEvent::MouseDown, 786, 300);
  EXPECT_EQ(display.window_drags, 1);
}

// A display whose window drag notes whether the pause notice was up meanwhile.
class NoticeWatchingDisplay : public NullDisplay {
 public:
  // Records whether the notice is up at the moment of the drag, before the base call moves the
  // window.
  void Drag_Window(int& left, int& top) override {
    notice_during_drag = Resources.DialogSprites[2].active;
    NullDisplay::Drag_Window(left, top);
  }
  bool notice_during_drag = false;
};

TEST_F(InputRoutingTest, MovingTheWindowDuringALevelShowsThePauseNoticeMeanwhile) {
  NoticeWatchingDisplay watching;
  form.reset();
  // Rebuilt on the watching display; the old form is reset first so that two forms never exist at
  // once.
  form = std::make_unique<frmStart>(watching, clock, SettingsStore(folder_ / "Brivale.ini"));
  Flags.GameScreen = Flags.LevelRunning = true;
  form->tmrGame.Set_Enabled(true);
  Game.TickActive = true;
  // A drag during a running level shows the pause notice only while the window moves. No dialog is
  // left open afterwards.
  Send(InputEvent::MouseDown, 790, 300);
  EXPECT_EQ(watching.window_drags, 1);
  EXPECT_TRUE(watching.notice_during_drag);
  EXPECT_FALSE(Resources.DialogSprites[2].active) << "the notice goes once the window is placed";
  EXPECT_FALSE(Any_Dialog_Active());

  // Without a running level the window moves with no notice.
  form->tmrGame.Set_Enabled(false);
  Game.TickActive = false;
  Send(InputEvent::MouseDown, 10, 300);
  EXPECT_EQ(watching.window_drags, 2);
  EXPECT_FALSE(watching.notice_during_drag);
}

// A 400 x 200 dialog in slot 0, centred at (200, 180), with its OK button.
class DialogDragTest : public InputRoutingTest {
 protected:
  void SetUp() override {
    InputRoutingTest::SetUp();
    int x = 0, y = 0;
    // The dialog's corner is asserted at (200,180) rather than derived. The OK button's
    // coordinates are screen positions inside the dialog.
    Build_Dialog(0, 400, 200, true, x, y);
    ASSERT_EQ(x, 200);
    ASSERT_EQ(y, 180);
    ButtonRecord& ok = Dialogs.FormButtons[0][1];
    ok = ButtonRecord{};
    ok.x = 330, ok.y = 300, ok.width = kButtonW, ok.height = kButtonH, ok.visible = true;
    Show_Dialog(0, false, false);
  }
  int Dialog_X() const { return Resources.DialogSprites[0].x; }
  int Dialog_Y() const { return Resources.DialogSprites[0].y; }
};

TEST_F(DialogDragTest, PastTheLeftEdgeTheDialogStopsAndFollowsAtOnceOnTheWayBack) {
  // The grab is the offset from the dialog's corner, here (5,10).
  Send(InputEvent::MouseDown, 205, 190);  // on the frame, 5 in from the left
  ASSERT_TRUE(Dialogs.DialogDragging[0]);
  EXPECT_EQ(DialogDrag.GrabX, 5);
  struct Step {
    int pointer_x, dialog_x, grab_x;
  } steps[] = {{100, 95, 5}, {3, 0, 10}, {1, 0, 10}, {15, 5, 10}, {60, 50, 10}};
  for (const Step& s : steps) {
    Send(InputEvent::MouseMove, s.pointer_x, 190, Button_Left);
    EXPECT_EQ(Dialog_X(), s.dialog_x) << "pointer at " << s.pointer_x;
    EXPECT_EQ(DialogDrag.GrabX, s.grab_x) << "pointer at " << s.pointer_x;
  }
  Send(InputEvent::MouseUp, 60, 190);
  EXPECT_FALSE(Dialogs.DialogDragging[0]);
  // The dialog ended 150 left of where it began, and the button moved by the same amount.
  EXPECT_EQ(Dialogs.FormButtons[0][1].x, 330 - 150) << "the buttons moved along";
  EXPECT_EQ(Dialogs.FormButtons[0][1].y, 300);
}

TEST_F(DialogDragTest, TheRightAndBottomEdgesHoldTheDialogInsideTheWindow) {
  // The grab is (590 - 200, 370 - 180).
  Send(InputEvent::MouseDown, 590, 370);  // bottom-right frame: grab (390, 190)
  ASSERT_TRUE(Dialogs.DialogDragging[0]);
  Send(InputEvent::MouseMove, 799, 599, Button_Left);
  // The dialog is held at 800 - 400 and 600 - 200. The grab stays at (390,190), within its limit
  // of the dialog's size less 10.
  EXPECT_EQ(Dialog_X(), 400);
  EXPECT_EQ(Dialog_Y(), 400);
  EXPECT_EQ(DialogDrag.GrabX, 390) << "at most the dialog width less 10";
  EXPECT_EQ(DialogDrag.GrabY, 190);
  Send(InputEvent::MouseMove, 700, 500, Button_Left);
  // Following the pointer from there gives 700 - 390 and 500 - 190.
  EXPECT_EQ(Dialog_X(), 310);
  EXPECT_EQ(Dialog_Y(), 310);
}

TEST_F(DialogDragTest, APressInTheInteriorIsNoDragAndReachesTheButtons) {
  // A press inside a button's hit box starts no drag, and its release gives result 2, the same
  // value Return gives below.
  Send(InputEvent::MouseDown, 400, 320);  // inside OK's hit box
  EXPECT_FALSE(Dialogs.DialogDragging[0]);
  EXPECT_TRUE(Dialogs.FormButtons[0][1].held);
  Send(InputEvent::MouseUp, 400, 320);
  EXPECT_EQ(Dialogs.DialogResult, 2);
}

TEST_F(DialogDragTest, EscAndEnterAnswerTheTopDialog) {
  Key(Key_Escape);
  // Result 1 for Esc and 2 for Return, as the checks show.
  EXPECT_EQ(Dialogs.DialogResult, 1) << "the only button";
  Dialogs.DialogResult = 0;
  Key(Key_Return);
  EXPECT_EQ(Dialogs.DialogResult, 2);
}

TEST_F(InputRoutingTest, GameKeysPickOnlyFromAWellThatHoldsAPiece) {
  Flags.GameScreen = Flags.LevelRunning = true;
  // A well holds a piece when its Shape is non-zero: F2 finds Shape 0, while '3' finds Shape 7.
  Wells[2].Shape = 0;
  Key(Key_F2);
  EXPECT_EQ(GameInput.KeyWell, 0) << "F2 with well 2 empty picks nothing";
  Wells[3].Shape = 7;
  Key('3');
  EXPECT_EQ(GameInput.KeyWell, 3);
  GameInput.KeyWell = 0;
  Game.Carrying = true;
  Key(Key_F3);
  EXPECT_EQ(GameInput.KeyWell, 0) << "no pick with a piece in hand";
  // Space stands in for a right click.
  Key(Key_Space);
  EXPECT_TRUE(GameInput.RightClick);
}
}  // namespace

namespace {
// Esc and the full-screen keys over the screens, with no dialog open unless a
// case opens one.
class ScreenKeysTest : public InputRoutingTest {
 protected:
  void SetUp() override {
    InputRoutingTest::SetUp();
    // Cleared so that PauseKey and the progress prompts start unset in each case.
    Progress = {};
    Reset_Loop_Run();
  }
  // Builds the same OK dialog as DialogDragTest, without its position checks.
  void Open_Dialog() {
    int x = 0, y = 0;
    Build_Dialog(0, 400, 200, true, x, y);
    ButtonRecord& ok = Dialogs.FormButtons[0][1];
    ok = ButtonRecord{};
    ok.x = 330, ok.y = 300, ok.width = kButtonW, ok.height = kButtonH, ok.visible = true;
    Show_Dialog(0, false, false);
  }
};

TEST_F(ScreenKeysTest, EscClicksTheMenuButtonOfTheScreenShown) {
  enum Screen { Menu, Hof, Story, Continue, Difficulty, Retry, Won, Ended };
  struct Case {
    Screen screen;
    const char* what;
    int button;  // -1: Esc does nothing
  } const cases[] = {{Menu, "menu", -1},
                     {Hof, "Hall of Fame", 2},
                     {Story, "story", 0},
                     {Continue, "progress: continue the saved game?", 3},
                     {Difficulty, "progress: choose the difficulty", 5},
                     {Retry, "progress: try again?", 1},
                     {Won, "progress: play the next level?", 1},
                     {Ended, "progress: game over", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from cleared state, with tmrWait off and the form enabled, so earlier cases
    // leave no trace.
    Reset_App_State();
    Progress = {};
    Game = {};
    Hide_Screen_Buttons();
    form->tmrWait.Set_Enabled(false);
    form->Set_Enabled(true);
    // All six buttons are placed, so whichever index Esc picks can be seen clicked.
    for (int b = 0; b < 6; ++b) Place_Screen_Button(b, 10 + 120 * b, 500, kButtonW, kButtonH);
    switch (c.screen) {
      case Menu: Flags.MenuScreen = true; break;
      case Hof: Flags.HofScreen = true; break;
      case Story: Flags.StoryScreen = true; break;
      default: Flags.ProgressScreen = true; break;
    }
    Progress.ContinuePrompt = c.screen == Continue;
    Progress.DifficultyChoice = c.screen == Difficulty;
    Game.RetryLevel = c.screen == Retry;
    Game.LevelWon = c.screen == Won;
    Game.LevelFailed = c.screen == Ended;
    EXPECT_EQ(Escape_Screen_Button(), c.button);

    // A wait that runs keeps the screen-button timer from acting, so the
    // click it was handed can be seen.
    Timing.WaitDepth = 1;
    Key(Key_Escape);
    for (int b = 0; b < 6; ++b)
      EXPECT_EQ(ScreenControls.ScreenButtons[std::size_t(b)].clicked, b == c.button) << "button " << b;
    EXPECT_EQ(form->tmrWait.Enabled(), c.button >= 0);
    EXPECT_EQ(form->Enabled(), c.button < 0) << "input waits for the action";
    // Cleared so the next case's handler is not deferred.
    Timing.WaitDepth = 0;
    Timing.SkipWaits = false;
  }
}

TEST_F(ScreenKeysTest, EscPausesARunningLevelThroughTheTickAndAnswersAnOpenDialog) {
  Flags.GameScreen = Flags.LevelRunning = true;
  Place_Large_Button(1, 687, 500, 87, 37);
  // The level's buttons are the tick's: Esc waits there for the next frame.
  Game.TickActive = true;
  Key(Key_Escape);
  EXPECT_TRUE(LoopRun.PauseKey);
  EXPECT_FALSE(ScreenControls.LargeButtons[1].clicked);
  EXPECT_FALSE(form->tmrWait.Enabled());
  // With no frames running (the level halted) the key has no level to pause.
  LoopRun.PauseKey = false;
  Game.TickActive = false;
  Key(Key_Escape);
  EXPECT_FALSE(LoopRun.PauseKey);

  // An open dialog ("game paused", "leave game?"...) is answered by Esc;
  // nothing else happens.
  Open_Dialog();
  Key(Key_Escape);
  EXPECT_EQ(Dialogs.DialogResult, 1);
  EXPECT_FALSE(LoopRun.PauseKey);
  EXPECT_FALSE(form->tmrWait.Enabled());
  Dialogs.DialogResult = 0;
  // Clearing Flags leaves the dialog open, since dialog state lives in Dialogs. On the Hall of
  // Fame, the dialog still takes Esc before the back button does.
  Flags = {};
  Flags.HofScreen = true;
  Place_Screen_Button(kHofBack, 593, 497, kButtonW, kButtonH);
  Key(Key_Escape);
  EXPECT_EQ(Dialogs.DialogResult, 1);
  EXPECT_FALSE(ScreenControls.ScreenButtons[kHofBack].clicked) << "the dialog took the key";
}

TEST_F(ScreenKeysTest, F11AndAltEnterSwitchFullScreenOnEveryScreenAsTheOptionsBoxDoes) {
  // A desktop larger than the window makes switching available. The hook is installed first so its
  // return after each switch can be checked.
  display.desktop_width = 1024, display.desktop_height = 768;
  Options.FullScreen = false;
  Decide_Display_Mode(display);
  ASSERT_TRUE(DisplayMode.ResolutionChangeAvailable);
  form->Set_Activation_Hook(true);
  struct Case {
    const char* what;
    void (*enter)();
  } const cases[] = {
      {"menu", [] { Flags.MenuScreen = true; }},
      {"Hall of Fame", [] { Flags.HofScreen = true; }},
      {"progress map", [] { Flags.ProgressScreen = true; }},
      {"running level", [] { Flags.GameScreen = Flags.LevelRunning = Game.TickActive = true; }},
  };
  // F11 and then Alt+Enter each flip the mode, so every case ends where it began. The second round
  // repeats all of this with a dialog open.
  for (bool dialog : {false, true}) {
    if (dialog) Open_Dialog();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (dialog ? " under a dialog" : ""));
      Flags.MenuScreen = Flags.HofScreen = Flags.ProgressScreen = Flags.GameScreen = Flags.LevelRunning = false;
      Game.TickActive = false;
      c.enter();
      const bool was = Options.FullScreen;
      Key(Key_F11);
      EXPECT_EQ(Options.FullScreen, !was);
      EXPECT_EQ(display.full_screen, !was);
      EXPECT_TRUE(form->Activation_Hook_Installed()) << "the hook is back after the switch";
      Key(Key_Return, Mod_Alt);
      EXPECT_EQ(Options.FullScreen, was);
      EXPECT_EQ(display.full_screen, was);
      EXPECT_EQ(Dialogs.DialogResult, 0) << "Alt+Enter answers no dialog";
      EXPECT_FALSE(LoopRun.PauseKey);
    }
  }
  // Plain Enter is still the dialog's.
  Key(Key_Return);
  EXPECT_EQ(Dialogs.DialogResult, 2);
  EXPECT_EQ(Options.FullScreen, false);

  // A help bubble on a running level holds back every other key and click,
  // not these.
  Dialogs.DialogResult = 0;
  Flags = {};
  // With a help bubble up, F11 and Alt+Enter still switch, but Esc sets no PauseKey.
  Flags.GameScreen = Flags.LevelRunning = Game.TickActive = Flags.InGameHelpShown = true;
  Key(Key_F11);
  EXPECT_TRUE(Options.FullScreen) << "F11 under a help bubble";
  EXPECT_TRUE(display.full_screen);
  Key(Key_Return, Mod_Alt);
  EXPECT_FALSE(Options.FullScreen) << "Alt+Enter under a help bubble";
  EXPECT_FALSE(display.full_screen);
  Key(Key_Escape);
  EXPECT_FALSE(LoopRun.PauseKey) << "the bubble still keeps Esc from the level";
}

// A held key repeats: full screen switches once, and a held Esc pauses once
// (the repeats must not answer the pause dialog it opened).
TEST_F(ScreenKeysTest, AHeldKeyActsOnce) {
  // Only the first F11 switches; its three repeats do not switch back. A repeated Esc does not
  // pause the level, and repeated Esc and Return leave the dialog unanswered. A fresh Esc then
  // gives result 1.
  display.desktop_width = 1024, display.desktop_height = 768;
  Options.FullScreen = false;
  Decide_Display_Mode(display);
  Flags.MenuScreen = true;
  Key(Key_F11);
  for (int i = 0; i < 3; ++i) Key(Key_F11, 0, true);
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_TRUE(display.full_screen);
  Flags = {};
  Flags.GameScreen = Flags.LevelRunning = Game.TickActive = true;
  Key(Key_Escape, 0, true);
  EXPECT_FALSE(LoopRun.PauseKey);
  Open_Dialog();
  Key(Key_Escape, 0, true);
  Key(Key_Return, 0, true);
  EXPECT_EQ(Dialogs.DialogResult, 0) << "the pause dialog stays until the key is pressed again";
  Key(Key_Escape);
  EXPECT_EQ(Dialogs.DialogResult, 1);
}

TEST_F(ScreenKeysTest, F11DoesNothingWhereTheDisplayCannotSwitch) {
  display.desktop_width = 800, display.desktop_height = 600;
  // With the desktop the size of the window, the mode decision leaves Options.FullScreen on and
  // makes no switch available. F11 and Alt+Enter then change neither the option nor the display.
  Decide_Display_Mode(display);  // the desktop is the window: always full screen
  ASSERT_FALSE(DisplayMode.ResolutionChangeAvailable);
  Flags.MenuScreen = true;
  Key(Key_F11);
  Key(Key_Return, Mod_Alt);
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_FALSE(display.full_screen) << "no switch was asked for";
}
}  // namespace
