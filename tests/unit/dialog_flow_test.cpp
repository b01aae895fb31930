// The dialog flow, headless: opening the dialogs of the catalogue, their
// places and buttons, and what tmrForm_Buttons does with their answers.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/frm_start.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/dialog_windows.h"
#include "game/game_state.h"
#include "persist/data_folder.h"
#include "persist/saved_game.h"
#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"
#include "screens/hof_story_screens.h"
#include "screens/how_to_play.h"
#include "screens/progress_screen.h"
#include "support/app_dialog_fixture.h"

namespace {
constexpr int kLeaveGameCancel = 1, kLeaveGameYes = 8;
constexpr int kNext = 4096, kClose = 8192, kPrevious = 16384;

class DialogFlowTest : public AppDialogTest {
 protected:
  void SetUp() override {
    AppDialogTest::SetUp();
    // A screen whose darkening shows.
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) Stage.Picture().At(x, y) = Rgb(100 + x % 150, 100 + y % 150, 180);
  }
  // A level is running and a game button has halted it for a dialog.
  void In_Running_Level() {
    Flags.GameScreen = true;
    Flags.LevelRunning = true;
  }
  void Answer(int result) {
    Dialogs.DialogResult = result;
    tmrForm_Buttons_Timer();
  }
  const cEasySprite& Sprite(int slot) { return Resources.DialogSprites[std::size_t(slot)]; }
  const ButtonRecord& Button(int n) { return Dialogs.FormButtons[0][std::size_t(n)]; }
  std::set<int> Visible_Buttons() {
    std::set<int> shown;
    for (int n = 0; n < kFormButtons; ++n)
      if (Button(n).visible) shown.insert(n);
    return shown;
  }
  // Pixels of the stage unlike `picture` inside `area` and unlike `under`
  // outside it.
  static int Pixels_Unlike(const Surface& stage, const Surface& under, const Rect& area, const Surface& picture) {
    int unlike = 0;
    for (int y = 0; y < stage.Height(); ++y)
      for (int x = 0; x < stage.Width(); ++x) {
        const bool inside = x >= area.x && x < area.Right() && y >= area.y && y < area.Bottom();
        unlike += stage.At(x, y) != (inside ? picture.At(x - area.x, y - area.y) : under.At(x, y));
      }
    return unlike;
  }
};

TEST_F(DialogFlowTest, LeaveGameStandsCentredWithYesLeftOfCancel) {
  Open_Screen_Dialog("leave game?");
  EXPECT_EQ(OpenDialog, "leave game?");
  ASSERT_TRUE(Sprite(0).active);
  // 440 x 250 centred, 20 pixels above the middle.
  EXPECT_EQ(Sprite(0).x, 180);
  EXPECT_EQ(Sprite(0).y, 155);
  EXPECT_EQ(Dialog(0).Width(), 440);
  EXPECT_EQ(Dialog(0).Height(), 250);
  EXPECT_EQ(Visible_Buttons(), (std::set<int>{0, 3}));
  // Row at H - 80, gap 41 limited to 30: yes (3) at 66, cancel (0) at 235.
  EXPECT_EQ(Button(3).x, 180 + 66);
  EXPECT_EQ(Button(0).x, 180 + 235);
  EXPECT_EQ(Button(0).y, 155 + 160);
  EXPECT_TRUE(Dialogs.DialogDimmed[0]);
  EXPECT_TRUE(form_->tmrForm_Buttons.Enabled());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(DialogFlowTest, OpeningClearsPendingResultsAndUnknownKeysOpenNothing) {
  Dialogs.DialogResult = 4;
  Dialogs.WideResult = 2;
  Open_Screen_Dialog("no such dialog");
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
  EXPECT_TRUE(OpenDialog.empty());
  Open_Screen_Dialog("game paused");
  EXPECT_EQ(Dialogs.DialogResult, 0);
  EXPECT_EQ(Dialogs.WideResult, 0);
}

TEST_F(DialogFlowTest, EscInLeaveGameReturnsToTheLevelAndEnterDoesNothing) {
  In_Running_Level();
  Flags.SavedScrollbarsTimer = true;
  Open_Screen_Dialog("leave game?");
  EXPECT_EQ(Enter_Result(0), 0);
  ASSERT_EQ(Escape_Result(0), kLeaveGameCancel);
  form_->Set_Enabled(true);
  Answer(Escape_Result(0));
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_FALSE(Dialogs.DialogDimmed[0]);
  EXPECT_EQ(Dialogs.DialogResult, 0);
  EXPECT_TRUE(Flags.GameScreen);
  EXPECT_TRUE(form_->tmrGame.Enabled());
  // The game tick takes the window back when it starts.
  EXPECT_FALSE(form_->Enabled());
  EXPECT_TRUE(form_->tmrForm_Scrollbars.Enabled());
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
}

TEST_F(DialogFlowTest, LeavingTheGameSavesItAndOpensTheMenu) {
  Create_Data_Folder_On_First_Use();
  In_Running_Level();
  Game.GameMode = 0;
  Game.Score = 1234;
  Open_Screen_Dialog("leave game?");
  form_->Set_Enabled(false);
  Answer(kLeaveGameYes);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_FALSE(Flags.GameScreen);
  EXPECT_FALSE(Flags.LevelRunning);
  EXPECT_FALSE(form_->tmrGame.Enabled());
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
  EXPECT_TRUE(form_->Enabled());
  // The game waits in its file, to be continued.
  Game.Score = 0;
  Load_Game();
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_EQ(Game.Score, 1234);
}

TEST_F(DialogFlowTest, AnyAnswerEndsThePause) {
  In_Running_Level();
  Flags.GamePaused = true;
  Open_Screen_Dialog("game paused");
  EXPECT_EQ(Sprite(0).x, 200);
  EXPECT_EQ(Sprite(0).y, 165);
  EXPECT_EQ(Visible_Buttons(), (std::set<int>{1}));
  Answer(Escape_Result(0));
  EXPECT_FALSE(Flags.GamePaused);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(form_->tmrGame.Enabled());
}

TEST_F(DialogFlowTest, ReturningWithoutARunningLevelGivesTheWindowBack) {
  Flags.GameScreen = true;
  form_->Set_Enabled(false);
  Return_To_Game();
  EXPECT_FALSE(form_->tmrGame.Enabled());
  EXPECT_TRUE(form_->Enabled());
}

// The buttons of each page and their places on the 630-wide dialog: two
// buttons stand at 161 and 330, three at 76 (halves to even), 245 and 414.
TEST_F(DialogFlowTest, HowToPlayButtonsByPage) {
  struct Case {
    int page;
    std::vector<std::pair<int, int>> buttons;  // button, x relative to the dialog
  };
  const Case cases[] = {
      {1, {{13, 161}, {12, 330}}},
      {2, {{14, 76}, {13, 245}, {12, 414}}},
      {5, {{14, 76}, {13, 245}, {12, 414}}},
      {7, {{14, 76}, {13, 245}, {12, 414}}},
      {8, {{14, 161}, {13, 330}}},
  };
  Open_Screen_Dialog("how to play");
  ASSERT_EQ(Sprite(0).x, 85);
  ASSERT_EQ(Sprite(0).y, 35);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    while (HowToPlay.HelpPage < c.page) Answer(kNext);
    ASSERT_EQ(HowToPlay.HelpPage, c.page);
    std::set<int> expected;
    for (auto [button, x] : c.buttons) {
      expected.insert(button);
      EXPECT_EQ(Button(button).x, 85 + x);
      EXPECT_EQ(Button(button).y, 35 + 405);
    }
    EXPECT_EQ(Visible_Buttons(), expected);
    EXPECT_EQ(Help_Page_Buttons(c.page), [&] {
      unsigned mask = 0;
      for (int b : expected) mask |= 1u << b;
      return mask;
    }());
  }
}

TEST_F(DialogFlowTest, HowToPlayShowsThePictureOfEachPage) {
  Open_Screen_Dialog("how to play");
  for (int page : {1, 2, 3, 2}) {
    SCOPED_TRACE(page);
    if (page > HowToPlay.HelpPage) Answer(kNext);
    if (page < HowToPlay.HelpPage) Answer(kPrevious);
    cBitmap picture;
    ASSERT_TRUE(picture.CreateFromPicture(Embedded_Resource("help" + std::to_string(page))));
    for (auto [px, py] : {std::pair{0, 0}, {261, 159}, {521, 317}})
      EXPECT_EQ(Dialog(0).At(54 + px, 87 + py), picture.Picture().At(px, py));
    // The window shows the new page, not only the stage.
    EXPECT_EQ(window_.At(85 + 54 + 261, 35 + 87 + 159), picture.Picture().At(261, 159));
  }
}

TEST_F(DialogFlowTest, TurningPagesStaysInPlaceAndWithinTheBook) {
  Open_Screen_Dialog("how to play");
  Move_Dialog(0, 40, 30);  // dragged by the player
  Answer(kPrevious);       // not offered on page 1
  EXPECT_EQ(HowToPlay.HelpPage, 1);
  for (int i = 0; i < 10; ++i) Answer(kNext);
  EXPECT_EQ(HowToPlay.HelpPage, 8);
  EXPECT_TRUE(Sprite(0).active);
  EXPECT_EQ(Sprite(0).x, 40);
  EXPECT_EQ(Sprite(0).y, 30);
  EXPECT_EQ(Button(13).x, 40 + 330);
  // The darkening of the first opening stays until the dialog closes.
  EXPECT_TRUE(Dialogs.DialogDimmed[0]);
  for (int i = 0; i < 10; ++i) Answer(kPrevious);
  EXPECT_EQ(HowToPlay.HelpPage, 1);
  Answer(2);  // a result the dialog does not expect
  EXPECT_EQ(Dialogs.DialogResult, 0);
  EXPECT_TRUE(Sprite(0).active);
  EXPECT_EQ(HowToPlay.HelpPage, 1);
}

TEST_F(DialogFlowTest, EscClosesHowToPlay) {
  const Surface before = Stage.Picture();
  Open_Screen_Dialog("how to play");
  Answer(kNext);
  ASSERT_EQ(Escape_Result(0), kClose);
  Answer(Escape_Result(0));
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(Stage.Picture().At(50, 50), before.At(50, 50));
  EXPECT_EQ(Stage.Picture().At(400, 300), before.At(400, 300));
  // On the menu there is no level to go back to.
  EXPECT_FALSE(form_->tmrGame.Enabled());
  form_->tmrForm_Buttons.Set_Enabled(true);
  tmrForm_Buttons_Timer();
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
  // Opened again it starts from the first page.
  Open_Screen_Dialog("how to play");
  EXPECT_EQ(HowToPlay.HelpPage, 1);
}

TEST_F(DialogFlowTest, ClosingHowToPlayDuringALevelReturnsToIt) {
  In_Running_Level();
  Open_Screen_Dialog("how to play");
  Answer(kClose);
  EXPECT_TRUE(form_->tmrGame.Enabled());
}

TEST_F(DialogFlowTest, StartNewGameWarnsAndNoBringsBackTheProgressScreen) {
  Open_Screen_Dialog("start new game?");
  EXPECT_EQ(Sounds(), std::vector<int>{32});
  EXPECT_EQ(Sprite(0).x, 180);
  EXPECT_EQ(Sprite(0).y, 130);
  EXPECT_EQ(Visible_Buttons(), (std::set<int>{8, 9}));
  EXPECT_EQ(Button(9).x, 180 + 66);  // yes left of no
  form_->Set_Enabled(false);
  Answer(Escape_Result(0));  // no
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_TRUE(Progress.ContinuePrompt);
  EXPECT_TRUE(form_->Enabled());
}

TEST_F(DialogFlowTest, YesToANewGameStartsOneOnTheProgressScreen) {
  Game.Level = 7;
  Game.Score = 5000;
  Progress.ContinuePrompt = true;
  Open_Screen_Dialog("start new game?");
  form_->Set_Enabled(false);
  Answer(512);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(Game.Score, 0);
  EXPECT_EQ(Game.Lives, 3);
  EXPECT_FALSE(Progress.ContinuePrompt);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_TRUE(form_->Enabled());
}

TEST_F(DialogFlowTest, ErrorWarnsAndAnyAnswerClosesIt) {
  Open_Screen_Dialog("error");
  EXPECT_EQ(Sounds(), std::vector<int>{32});
  EXPECT_EQ(Sprite(0).x, 100);
  EXPECT_EQ(Sprite(0).y, 115);
  EXPECT_EQ(Visible_Buttons(), (std::set<int>{1}));
  HofScreenTabs.SelectedTab = kInternetTab;
  Answer(Enter_Result(0));
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
}

TEST_F(DialogFlowTest, TheTimerWaitsForAResultAndEndsWithTheLastDialog) {
  Open_Screen_Dialog("leave game?");
  tmrForm_Buttons_Timer();  // nothing answered yet
  EXPECT_TRUE(Sprite(0).active);
  EXPECT_TRUE(form_->tmrForm_Buttons.Enabled());
  // A dialog whose key has no answer keeps its result and stays open.
  OpenDialog = "no such dialog";
  Answer(64);
  EXPECT_EQ(Dialogs.DialogResult, 64);
  EXPECT_TRUE(Sprite(0).active);
  EXPECT_TRUE(form_->tmrForm_Buttons.Enabled());
  Hide_Dialog(0, true, true);
  tmrForm_Buttons_Timer();
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
}

TEST_F(DialogFlowTest, TheTimerRunsFromTheWindowsTimers) {
  Open_Screen_Dialog("error");
  Dialogs.DialogResult = 2;
  form_->Set_Enabled(true);
  for (int i = 0; i < 60; ++i) {
    clock_.Advance_Us(1000);
    form_->Do_Events();
  }
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
}

TEST_F(DialogFlowTest, PauseNoticeDarkensAboveADialogAndLeavesItsDarkening) {
  Show_Pause_Notice(false);
  EXPECT_EQ(Sprite(2).x, 200);
  EXPECT_EQ(Sprite(2).y, 180);
  EXPECT_TRUE(Dialogs.DialogDimmed[2]);
  Hide_Pause_Notice();
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_FALSE(Dialogs.DialogDimmed[2]);

  // Over an open dialog the notice stands in its place above it and nothing
  // more is darkened; once it is gone the dialog is back with its own darkening.
  Open_Screen_Dialog("game paused");
  const Surface dimmed = Stage.Picture();
  Show_Pause_Notice(true);
  Show_Pause_Notice(true);  // shown again while up: replaces itself
  EXPECT_TRUE(Sprite(2).active);
  EXPECT_EQ(Sprite(2).x, 200);
  EXPECT_EQ(Sprite(2).y, 180);
  EXPECT_FALSE(Dialogs.DialogDimmed[2]);
  const Surface& notice = Resources.DialogSurfaces[2].Picture();
  ASSERT_EQ(notice.Width(), 400);
  ASSERT_EQ(notice.Height(), 200);
  EXPECT_EQ(Pixels_Unlike(Stage.Picture(), dimmed, {200, 180, 400, 200}, notice), 0)
      << "the stage shows the notice in its place and the darkened dialog around it";
  Hide_Pause_Notice();
  EXPECT_FALSE(Sprite(2).active);
  EXPECT_TRUE(Sprite(0).active);
  EXPECT_TRUE(Dialogs.DialogDimmed[0]);
  EXPECT_EQ(Pixels_Unlike(Stage.Picture(), dimmed, {}, notice), 0) << "the stage is back as the dialog left it";
}

TEST_F(DialogFlowTest, CatalogueKeysAreUniqueAndInRange) {
  std::set<std::string_view> keys;
  for (const DialogEntry& e : Dialog_Catalogue()) {
    SCOPED_TRACE(std::string(e.key));
    EXPECT_TRUE(keys.insert(e.key).second);
    EXPECT_TRUE(Valid_Dialog_Slot(e.slot));
    EXPECT_NE(e.Answer, nullptr);
  }
}
}  // namespace
