// The progress map, headless on the started program: the marker table, the
// composition of each state, the buttons' actions in their order, and the
// animation (lives fade, blinking, chase, interruption).
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_library.h"
#include "audio/music.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_state.h"
#include "dialogs/screen_buttons.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "platform/embedded.h"
#include "screens/game_start.h"
#include "screens/level_screen.h"
#include "screens/progress_animation.h"
#include "screens/progress_markers.h"
#include "screens/progress_screen.h"
#include "screens/progress_texts.h"
#include "support/progress_fixture.h"

namespace {
struct MarkerCase {
  int i, x, y, width, height, cell;
};

// Checks sample rows of the table, then walks every marker. Cells of 0 are skipped and each other
// cell must be one more than the last, ending at 30. So the thirty sheet cells appear once each,
// in path order, between the six cell-0 milestones (markers 0, 7, 14, 21, 28, 35).
TEST(ProgressMarkers, TableHoldsThePathWithSixMilestonesAndThirtySheetCellsInOrder) {
  // The table is filled before Marker_Rect and Markers are read, so they return the built values.
  Fill_Marker_Table();
  const MarkerCase cases[] = {
      {0, 232, 175, 50, 44, 0},   {1, 282, 163, 20, 20, 1},   {6, 434, 148, 20, 20, 6},  {7, 462, 134, 40, 71, 0},
      {8, 507, 167, 20, 20, 7},   {13, 589, 285, 20, 20, 12}, {14, 603, 293, 43, 72, 0}, {15, 586, 368, 20, 20, 13},
      {21, 357, 404, 87, 100, 0}, {22, 327, 440, 20, 20, 19}, {28, 116, 277, 110, 93, 0}, {29, 144, 266, 20, 20, 25},
      {34, 286, 248, 20, 20, 30}, {35, 264, 165, 272, 272, 0},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.i);
    Rect r = Marker_Rect(c.i);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.w, c.width);
    EXPECT_EQ(r.h, c.height);
    EXPECT_EQ(Markers.MarkerCell[std::size_t(c.i)], c.cell);
  }
  // Milestone positions are kept apart from the marker rectangles: marker 28's rectangle starts at
  // (116, 277), but its milestone point is (273, 121).
  EXPECT_EQ(Markers.MilestoneX[28], 273);
  EXPECT_EQ(Markers.MilestoneY[28], 121);
  int last = 0;
  for (int i = 0; i < kMarkerCount; ++i) {
    int cell = Markers.MarkerCell[std::size_t(i)];
    if (cell == 0) continue;
    EXPECT_EQ(cell, last + 1) << "marker " << i;
    last = cell;
  }
  EXPECT_EQ(last, 30);
  // Both neighbours of the valid index range give an empty rectangle instead of a table entry.
  EXPECT_TRUE(Marker_Rect(-1).Empty());
  EXPECT_TRUE(Marker_Rect(36).Empty());
}

// Thousands are grouped with commas and a minus sign is kept in front: -999 has only three digits
// and gets no comma, while -1250 becomes "-1,250".
TEST(ProgressTexts, ScoresGetCommasByTheirSize) {
  EXPECT_EQ(Level_Score_Text(-1250), "-1,250");
  EXPECT_EQ(Level_Score_Text(-999), "-999");
  EXPECT_EQ(Level_Score_Text(0), "0");
  EXPECT_EQ(Level_Score_Text(999), "999");
  EXPECT_EQ(Level_Score_Text(1000), "1,000");
  EXPECT_EQ(Level_Score_Text(1500000), "1,500,000");
  EXPECT_EQ(Score_Text(0), "0");
  EXPECT_EQ(Score_Text(999999), "999,999");
  EXPECT_EQ(Score_Text(1500000), "1,500,000");
}

class ProgressTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    // Progress is global, so DifficultyChoice or ContinuePrompt left by an earlier test is cleared
    // here.
    Progress = {};
  }
  // Composes the screen; the animation runs one frame and stops.
  void Compose() {
    // Waits are skipped only while composing; later Progress_Frame calls and Run_For steps run
    // with normal timing unless a test skips them again.
    Timing.SkipWaits = true;
    Start_Progress();
    Timing.SkipWaits = false;
  }
  // Also fails the test if any large button is visible, so every state checked here uses only the
  // small screen buttons.
  static std::vector<int> Visible_Buttons() {
    std::vector<int> visible;
    for (int b = 0; b < kScreenButtonCount; ++b)
      if (ScreenControls.ScreenButtons[std::size_t(b)].visible) visible.push_back(b);
    for (const ButtonRecord& large : ScreenControls.LargeButtons) EXPECT_FALSE(large.visible);
    return visible;
  }
  // Compares a w-by-h block at (ax, ay) in a with the block at (bx, by) in b, pixel by pixel, and
  // stops at the first difference.
  static bool Same_Area(const Surface& a, const Surface& b, int ax, int ay, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (a.At(ax + x, ay + y) != b.At(bx + x, by + y)) return false;
    return true;
  }
  // The progress picture with markers 0..count-1 drawn, compared with the
  // backdrop over every marker area of the path but the last milestone.
  static bool Backdrop_Has_Markers(int count) {
    cBitmap expected;
    EXPECT_TRUE(expected.CreateFromPicture(Embedded_Resource("progress")));
    // The decoration lies under the milestone of level 15.
    Blit(expected.Picture(), 635, 353, MiscBitmap.Picture(), 324, 215, 99, 92);
    // Markers are drawn in index order, so a count of 5 draws markers 0 to 4.
    for (int i = 0; i < count; ++i) Draw_Marker(expected.Picture(), i);
    for (int i = 0; i < kMarkerCount - 1; ++i) {
      Rect r = Marker_Rect(i);
      if (!Same_Area(expected.Picture(), ProgressAnim.ProgressBackdrop.Picture(), r.x, r.y, r.x, r.y, r.w, r.h))
        return false;
    }
    return true;
  }
  // The header is a piece of MiscBitmap, taken from the source rectangle, copied onto the backdrop
  // at (x, y).
  static bool Header_Is(int source_x, int source_y, int w, int h, int x, int y) {
    return Same_Area(ProgressAnim.ProgressBackdrop.Picture(), MiscBitmap.Picture(), x, y, source_x, source_y, w, h);
  }
  // Sets the clicked flag directly; Progress_Screen_Action reads it as the button press.
  static void Click(int b) { ScreenControls.ScreenButtons[std::size_t(b)].clicked = true; }
};

// A game at level 0 composes as level 1 with the difficulty choice: buttons 4 and 5 show, and of
// the three radio boxes only box 1 is checked.
TEST_F(ProgressTest, ANewGameOffersTheDifficultyAtLevelOneWithNormalChecked) {
  Game.Level = 0;
  Compose();
  EXPECT_EQ(Game.Level, 1);
  EXPECT_TRUE(Progress.DifficultyChoice);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_TRUE(Header_Is(0, 522, 343, 44, 227, 59));
  EXPECT_TRUE(Backdrop_Has_Markers(0));
  EXPECT_EQ(Progress_Screen_State(), ProgressScreenState::Difficulty);
  EXPECT_EQ(Visible_Buttons(), (std::vector<int>{4, 5}));
  for (int k = 0; k < 3; ++k) {
    const CheckBoxRecord& box = Dialogs.ScreenCheckBoxes[std::size_t(k)];
    EXPECT_TRUE(box.inUse && box.radio);
    EXPECT_EQ(box.checked, k == 1);
  }
  // The checked box shows the checked picture, the others the plain one.
  EXPECT_TRUE(Same_Area(Stage.Picture(), MiscBitmap.Picture(), 577, 467, 536, 208, 31, 31));
  // Box 0 at x 497 matches the plain picture at (504, 208) of MiscBitmap; box 1 at x 577 matches
  // the checked one at (536, 208).
  EXPECT_TRUE(Same_Area(Stage.Picture(), MiscBitmap.Picture(), 497, 467, 504, 208, 31, 31));
  // The start button is drawn on the stage over the backdrop.
  EXPECT_FALSE(Same_Area(Stage.Picture(), ProgressAnim.ProgressBackdrop.Picture(), 548, 501, 548, 501, 142, 53));
}

// One composed state: the game flags set before composing, the level and number of drawn markers
// expected afterwards, the visible buttons, and the header's source rectangle in MiscBitmap with
// its place on the backdrop.
struct StateCase {
  const char* name;
  int level;
  bool won, failed, retry, continue_prompt;
  int level_after, markers;
  ProgressScreenState state;
  std::vector<int> buttons;
  int header_x, header_y, header_w, header_h, at_x, at_y;
};

// A won level advances and draws a marker per finished level: won at 5 gives level 6 with 5
// markers. Retry and game over keep level 5 with 4 markers. Winning level 36 stays at 36 with no
// markers.
TEST_F(ProgressTest, EachStateGetsItsHeaderMarkersAndButtons) {
  const StateCase cases[] = {
      {"won", 5, true, false, false, false, 6, 5, ProgressScreenState::LevelWon, {0, 1}, 0, 273, 320, 58, 238, 58},
      {"won 35", 35, true, false, false, false, 36, 35, ProgressScreenState::LevelWon, {0, 1}, 0, 273, 320, 58, 238,
       58},
      {"retry", 5, false, false, true, false, 5, 4, ProgressScreenState::Retry, {0, 1}, 344, 522, 223, 38, 292, 66},
      {"game over", 5, false, true, false, false, 5, 4, ProgressScreenState::GameEnded, {0}, 0, 471, 218, 51, 290, 59},
      {"continue", 7, false, false, false, true, 7, 6, ProgressScreenState::Continue, {1, 2, 3}, 0, 332, 304, 49, 247,
       60},
      {"completed", 36, true, false, false, false, 36, 0, ProgressScreenState::GameEnded, {0}, 0, 382, 341, 62, 227,
       55},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game.Level = c.level;
    Game.LevelWon = c.won;
    Game.LevelFailed = c.failed;
    Game.RetryLevel = c.retry;
    // Two lives are set for every row, so the retry row has a lives picture to fade.
    Game.Lives = 2;
    // Reset inside the loop, since composing one row may set the choice or prompt read by the
    // next.
    Progress = {};
    Progress.ContinuePrompt = c.continue_prompt;
    Compose();
    EXPECT_EQ(Game.Level, c.level_after);
    // The game counts as completed only when level 36 is won.
    EXPECT_EQ(Game.GameCompleted, c.level == 36 && c.won);
    EXPECT_FALSE(Progress.DifficultyChoice);
    EXPECT_TRUE(Header_Is(c.header_x, c.header_y, c.header_w, c.header_h, c.at_x, c.at_y));
    EXPECT_TRUE(Backdrop_Has_Markers(c.markers));
    EXPECT_EQ(Progress_Screen_State(), c.state);
    EXPECT_EQ(Visible_Buttons(), c.buttons);
    // Check boxes are in use only for the difficulty choice, which none of these rows shows.
    for (const CheckBoxRecord& box : Dialogs.ScreenCheckBoxes) EXPECT_FALSE(box.inUse);
    EXPECT_EQ(ProgressAnim.LivesFadeActive, c.retry);
  }
}

// Priority traced below: continue prompt, then difficulty choice, then retry, then a completed
// game (GameEnded) ahead of a won level. With none of these set, the state falls back to
// GameEnded.
TEST_F(ProgressTest, TheActionServesOnlyTheFirstStateInItsOrder) {
  // The continue prompt comes before the difficulty choice.
  Progress.ContinuePrompt = Progress.DifficultyChoice = true;
  EXPECT_EQ(Progress_Action_State(), ProgressScreenState::Continue);
  Hide_Screen_Buttons();
  Place_Screen_Button(4, 548, 501, 142, 53);
  Click(4);
  // The continue prompt's buttons are 1, 2 and 3, so the click on button 4 is not handled and its
  // flag stays set.
  EXPECT_FALSE(Progress_Screen_Action()) << "button 4 is not a button of the continue prompt";
  EXPECT_TRUE(ScreenControls.ScreenButtons[4].clicked);

  Progress.ContinuePrompt = false;
  Game.RetryLevel = Game.LevelWon = true;
  EXPECT_EQ(Progress_Action_State(), ProgressScreenState::Difficulty);
  Progress.DifficultyChoice = false;
  EXPECT_EQ(Progress_Action_State(), ProgressScreenState::Retry);
  Game.RetryLevel = false;
  EXPECT_EQ(Progress_Action_State(), ProgressScreenState::LevelWon);
  Game.GameCompleted = true;
  EXPECT_EQ(Progress_Action_State(), ProgressScreenState::GameEnded);
  Game.GameCompleted = Game.LevelWon = false;
  EXPECT_EQ(Progress_Action_State(), ProgressScreenState::GameEnded);
}

TEST_F(ProgressTest, StartingWithTheCheckedRadioBoxSetsTheDifficultyAndOpensLevelOne) {
  Game.Level = 0;
  Game.Difficulty = kNormal;
  Compose();
  // The box's hit area reaches over its label: x 674 + 50 still hits box 2, which becomes checked.
  ASSERT_TRUE(Press_Screen_Check_Box_At(674 + 50, 467 + 10));  // on the label "Hard"
  EXPECT_FALSE(Press_Screen_Check_Box_At(674 + 5, 467 + 5)) << "a checked radio box stays";
  // Checking box 2 unchecks box 1, since the three are radio boxes.
  EXPECT_FALSE(Dialogs.ScreenCheckBoxes[1].checked);
  Click(4);
  Timing.SkipWaits = true;  // the level's opening is not the subject here
  // A true result means the click was handled and the screen was left for the game: the difficulty
  // comes from box 2 and the level stays 1.
  EXPECT_TRUE(Progress_Screen_Action());
  Timing.SkipWaits = false;
  EXPECT_EQ(Game.Difficulty, kHard);
  EXPECT_EQ(Game.Level, 1);
  EXPECT_FALSE(Progress.DifficultyChoice);
  EXPECT_FALSE(Flags.ProgressScreen);
  EXPECT_TRUE(Flags.GameScreen);
  EXPECT_TRUE(form->tmrGame.Enabled());
}

// Composing already raised level 3 to 4. Button 1 then opens the menu, and the action sets the due
// level up, which clears LevelWon and any open help.
TEST_F(ProgressTest, MenuFromPlayNextLevelSetsTheDueLevelUpAndOpensTheMenu) {
  Game.Level = 3;
  Game.LevelWon = true;
  Compose();
  Click(1);
  Flags.InGameHelpShown = true;
  Timing.SkipWaits = true;
  EXPECT_TRUE(Progress_Screen_Action());
  Timing.SkipWaits = false;
  EXPECT_FALSE(Flags.InGameHelpShown) << "a level set up anew has no help open";
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_FALSE(Flags.ProgressScreen);
  EXPECT_FALSE(Game.LevelWon) << "the due level was set up";
  EXPECT_EQ(Game.Level, 4);
}

// Game over at level 9 with no lives and a score of 0, so no Hall of Fame entry comes between.
// Button 0 goes on from level 9 with 3 lives and shows the continue prompt's buttons 1, 2 and 3.
TEST_F(ProgressTest, GameOverGoesOnFromTheLevelReachedWithThreeLivesAndTheContinuePrompt) {
  Game.Level = 9;
  Game.LevelFailed = true;
  Game.Lives = 0;
  Game.Score = 0;  // no place in the Hall of Fame
  Compose();
  Click(0);
  Flags.InGameHelpShown = true;
  Timing.SkipWaits = true;
  EXPECT_TRUE(Progress_Screen_Action());
  Timing.SkipWaits = false;
  EXPECT_FALSE(Flags.InGameHelpShown) << "a level set up anew has no help open";
  EXPECT_EQ(Game.Level, 9);
  EXPECT_EQ(Game.Lives, 3);
  EXPECT_EQ(Game.Score, 0);
  EXPECT_FALSE(Game.LevelFailed);
  EXPECT_TRUE(Progress.ContinuePrompt);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_EQ(Visible_Buttons(), (std::vector<int>{1, 2, 3}));
}

// Without a saved game, Start_Game discards the level and score set here and begins at level 1
// with 3 lives and the difficulty choice.
TEST_F(ProgressTest, StartGameResumesTheSavedGameWithTheContinuePromptElseStartsANewOne) {
  Game.GameMode = kArcade;
  Game.Level = 9;
  Game.Score = 700;
  Timing.SkipWaits = true;
  Start_Game();
  Timing.SkipWaits = false;
  EXPECT_FALSE(SavedGamePresent);
  EXPECT_EQ(Game.Level, 1) << "a new game";
  EXPECT_EQ(Game.Score, 0);
  EXPECT_EQ(Game.Lives, 3);
  EXPECT_GE(Game.GameId, 0);
  EXPECT_TRUE(Progress.DifficultyChoice);
  EXPECT_FALSE(Progress.ContinuePrompt);

  Game.Level = 7;
  Game.Score = 1234;
  Game.Lives = 2;
  Save_Game(true);
  // Memory is wiped, so level 7, score 1234 and 2 lives after the second Start_Game can only come
  // from the saved game.
  Game = {};
  Game.GameMode = kArcade;
  Timing.SkipWaits = true;
  Start_Game();
  Timing.SkipWaits = false;
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_TRUE(Progress.ContinuePrompt);
  EXPECT_FALSE(Progress.DifficultyChoice);
  EXPECT_EQ(Game.Level, 7);
  EXPECT_EQ(Game.Score, 1234);
  EXPECT_EQ(Game.Lives, 2);
  EXPECT_EQ(Visible_Buttons(), (std::vector<int>{1, 2, 3}));
}

// Start_New_Level clears the help flag. Marking the level won and no longer running then lets the
// hand-over switch to the progress screen at level 2, with buttons 0 and 1.
TEST_F(ProgressTest, AWonLevelHandsOverToThePlayNextLevelQuestion) {
  Game.Level = 1;
  Flags.InGameHelpShown = true;
  Timing.SkipWaits = true;
  Start_New_Level();
  EXPECT_FALSE(Flags.InGameHelpShown) << "a new level has no help open";
  Game.LevelWon = true;
  Flags.LevelRunning = false;
  Level_End_Hand_Over();
  Timing.SkipWaits = false;
  EXPECT_FALSE(Flags.GameScreen);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_EQ(Game.Level, 2);
  EXPECT_EQ(Progress_Screen_State(), ProgressScreenState::LevelWon);
  EXPECT_EQ(Visible_Buttons(), (std::vector<int>{0, 1}));
}

// Traced alpha: 1 to 39 on frames 1 to 39, then 40, held through frame 68. It jumps to 251 on
// frame 69 and falls by 4 per frame to 3. One more frame ends the fade and leaves the backdrop,
// and the shown front buffer matches the stage.
TEST_F(ProgressTest, LivesPictureBuildsUpHoldsAndFadesOutWhileTheMarkerStaysStill) {
  for (int lives : {1, 2}) {
    SCOPED_TRACE(lives);
    Game = {};
    Game.Level = 4;
    Game.RetryLevel = true;
    Game.Lives = lives;
    Compose();  // frame 1
    Surface picture(kLivesWidth, kLivesHeight);
    // The lives sheet holds two pictures side by side: one life at x 0, two lives at x
    // kLivesWidth.
    Blit(picture, 0, 0, Resources.LivesPictures.Picture(), lives == 1 ? 0 : kLivesWidth, 0, kLivesWidth,
         kLivesHeight);
    const Surface backdrop = ProgressAnim.ProgressBackdrop.Picture();
    Rect marker = Marker_Rect(3);
    auto step = [] {
      Progress_Frame();
      return ProgressAnim.LivesFadeAlpha;
    };
    EXPECT_EQ(ProgressAnim.LivesFadeAlpha, 1);
    for (int frame = 2; frame <= 39; ++frame) EXPECT_EQ(step(), frame);
    // Built up: an opaque pixel of the picture is nearly reached.
    int px = 50, py = 75;
    ASSERT_NE(picture.At(px, py), kMagenta);
    // At alpha 39 the red channel of a drawn pixel is within 16 of the picture's own.
    EXPECT_NEAR(Red(Stage.Picture().At(kLivesX + px, kLivesY + py)), Red(picture.At(px, py)), 16);
    EXPECT_EQ(step(), 40);
    for (int frame = 41; frame <= 68; ++frame) EXPECT_EQ(step(), 40);
    EXPECT_EQ(step(), 251) << "the hold ends";
    for (int alpha = 247; alpha >= 3; alpha -= 4) ASSERT_EQ(step(), alpha);
    EXPECT_TRUE(ProgressAnim.LivesFadeActive);
    step();
    EXPECT_FALSE(ProgressAnim.LivesFadeActive);
    EXPECT_TRUE(Same_Area(Stage.Picture(), backdrop, kLivesX, kLivesY, kLivesX, kLivesY, kLivesWidth, kLivesHeight));
    EXPECT_TRUE(Same_Area(Stage.Picture(), backdrop, marker.x, marker.y, marker.x, marker.y, marker.w, marker.h))
        << "no blinking meanwhile";
    EXPECT_TRUE(Same_Area(display.Front(), Stage.Picture(), kLivesX, kLivesY, kLivesX, kLivesY, kLivesWidth,
                          kLivesHeight));
  }
}

// Winning level 2 makes level 3 due, so marker 2 blinks. Sparkles fill slots 1 to
// kProgressSparkles, each living 30 to 60 frames and starting within 12 of the marker's centre x;
// the slot after them stays free.
TEST_F(ProgressTest, TheNextMarkerBlinksFourFramesOutOfTenAndSparklesFlyFromIt) {
  Game.Level = 2;
  Game.LevelWon = true;
  Compose();
  EXPECT_EQ(Game.Level, 3);
  int active = 0;
  Rect marker = Marker_Rect(2);
  for (int s = 1; s <= kProgressSparkles; ++s) {
    const Sparkle& sparkle = Sparkles[std::size_t(s)];
    active += sparkle.Active;
    EXPECT_GE(sparkle.Life, 30);
    EXPECT_LE(sparkle.Life, 60);
    EXPECT_NEAR(sparkle.X, marker.x + 10, 12);
  }
  EXPECT_EQ(active, kProgressSparkles);
  EXPECT_FALSE(Sparkles[kProgressSparkles + 1].Active);
  // Without the sparkles over it the marker is plain to see.
  Sparkles = {};
  cBitmap drawn;
  drawn.CreateAtSize(800, 600);
  Draw_Marker(drawn.Picture(), 2);
  for (int frame = 2; frame <= 20; ++frame) {
    Progress_Frame();
    bool shown = Same_Area(Stage.Picture(), drawn.Picture(), marker.x, marker.y, marker.x, marker.y, 20, 20);
    // Shown when frame % 10 is 6 to 9: frames 16 to 19 show the marker, frames 10 to 15 and 20 do
    // not.
    EXPECT_EQ(shown, frame % 10 > 5) << frame;
    EXPECT_TRUE(Same_Area(display.Front(), Stage.Picture(), marker.x, marker.y, marker.x, marker.y, 20, 20));
  }
}

// Frame n draws marker n - 1, so frame 36 has drawn markers 0 to 35. By frame 40 every marker area
// shows the backdrop again, and frame 41 restarts the count at 1 with marker 0.
TEST_F(ProgressTest, ACompletedGameChasesAllMarkersAndTakesThemAwayEveryFortyFrames) {
  Game.Level = 36;
  Game.LevelWon = true;
  Compose();  // frame 1 draws marker 0
  ASSERT_TRUE(Game.GameCompleted);
  const Surface& backdrop = ProgressAnim.ProgressBackdrop.Picture();
  auto marker_shown = [](int i) {
    Rect r = Marker_Rect(i);
    cBitmap drawn;
    drawn.CreateAtSize(800, 600);
    Draw_Marker(drawn.Picture(), i);
    return Same_Area(Stage.Picture(), drawn.Picture(), r.x, r.y, r.x, r.y, r.w, r.h);
  };
  for (int frame = 2; frame <= 36; ++frame) {
    Progress_Frame();
    EXPECT_TRUE(marker_shown(frame - 1)) << frame;
  }
  for (int frame = 37; frame <= 40; ++frame) Progress_Frame();
  for (int i = 0; i < kMarkerCount; ++i) {
    Rect r = Marker_Rect(i);
    EXPECT_TRUE(Same_Area(Stage.Picture(), backdrop, r.x, r.y, r.x, r.y, r.w, r.h)) << i;
  }
  Progress_Frame();
  EXPECT_EQ(ProgressAnim.ProgressFrame, 1);
  EXPECT_TRUE(marker_shown(0));
}

// At level 36 the first decoration stays at step 13 through 30 frames. Below 36, composing at
// level 10 leaves it at 12, so there it steps with the frames.
TEST_F(ProgressTest, DecorationsStayStillFromLevelThirtySixOn) {
  Game.Level = 35;
  Game.LevelWon = true;
  Compose();
  EXPECT_EQ(Game.Level, 36);
  EXPECT_EQ(ProgressAnim.DecorationSteps[0], 13);
  for (int frame = 0; frame < 30; ++frame) Progress_Frame();
  EXPECT_EQ(ProgressAnim.DecorationSteps[0], 13);

  Game = {};
  Game.Level = 10;
  Game.LevelWon = true;
  Compose();
  EXPECT_EQ(ProgressAnim.DecorationSteps[0], 12) << "the first decoration always runs";
}

// A 60 ms frame removes two sparkles and takes 1 ms off LastFrameMs for each, giving 58. A 40 ms
// frame removes none.
TEST_F(ProgressTest, ALateFrameShedsTwoSparklesAtMost) {
  Game.Level = 6;
  Game.LevelWon = true;
  Compose();
  auto living = [] {
    int n = 0;
    for (int s = 1; s <= kProgressSparkles; ++s) n += Sparkles[std::size_t(s)].Active;
    return n;
  };
  ASSERT_EQ(living(), kProgressSparkles);
  ProgressAnim.LastFrameMs = 60;
  Progress_Frame();
  EXPECT_EQ(living(), kProgressSparkles - 2);
  EXPECT_EQ(ProgressAnim.LastFrameMs, 58) << "each removal counts 1 ms off";
  ProgressAnim.LastFrameMs = 40;
  Progress_Frame();
  EXPECT_EQ(living(), kProgressSparkles - 2) << "a frame of 40 ms sheds nothing";
}

TEST_F(ProgressTest, DeactivationEndsTheAnimationWhichGoesOnWhenTheWindowIsBack) {
  Game.Level = 4;
  Game.RetryLevel = true;
  Game.Lives = 1;
  Compose();
  InputEvent away;
  away.kind = InputEvent::Deactivated;
  display.events.push_back(away);
  // Frame 1 came from composing, and Show_Progress runs one more frame before the deactivation
  // stops it, so alpha is 2.
  Show_Progress();  // runs until the deactivation cuts its wait short
  EXPECT_TRUE(Flags.AppInactive);
  EXPECT_TRUE(Flags.ProgressRunning) << "halted, to be started again";
  int alpha = ProgressAnim.LivesFadeAlpha;
  EXPECT_EQ(alpha, 2);
  Run_For(150);  // the pause step of tmrWait
  InputEvent back;
  back.kind = InputEvent::Activated;
  display.events.push_back(back);
  // The activation event is handled here, which enables tmrGame again.
  form->Do_Events();
  EXPECT_TRUE(form->tmrGame.Enabled());
  // tmrGame runs the animation again; a click later ends it.
  Timing.SkipWaits = true;
  Run_For(60);
  Timing.SkipWaits = false;
  // Exactly one frame ran in the 60 ms, taking alpha from 2 to 3, and tmrGame is off afterwards.
  EXPECT_EQ(ProgressAnim.LivesFadeAlpha, alpha + 1) << "the fade goes on where it stopped";
  EXPECT_FALSE(form->tmrGame.Enabled());
}
}  // namespace

namespace {
// The program started with sound on an offline output device.
class ProgressMusicTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    // The device maker is set before the program starts, so startup opens the offline device and
    // sound becomes available.
    AudioLibrary.Make_Device = [] { return std::make_unique<OfflineAudioDevice>(); };
    StartedProgramTest::SetUp();
    Options.MusicOn = true;
  }
  // Audio is freed and the maker and SoundAvailable are reset, so later tests start without sound.
  void TearDown() override {
    StartedProgramTest::TearDown();
    Audio_Free();
    AudioLibrary.Make_Device = nullptr;
    Options.SoundAvailable = false;
  }
};

// Progress_Music starts the menu tune only once the won jingle has stopped and tmrMusic, the fade,
// is off. The level tune is then left paused, and with music off nothing starts.
TEST_F(ProgressMusicTest, TheMenuTuneComesBackOnceTheJingleAndTheFadeAreOver) {
  ASSERT_TRUE(Options.SoundAvailable);
  ASSERT_NE(Music.MusicMenu, 0);
  // Everything is stopped first, so only the two tracks started next are playing.
  for (MusicHandle m : All_Music()) Stop_Music(m);
  Play_Music(Music.MusicLevelWon, false);
  Play_Music(Music.MusicLevel2, false);
  Progress_Music();
  EXPECT_FALSE(Is_Playing(Music.MusicMenu)) << "the jingle still plays";

  Stop_Music(Music.MusicLevelWon);
  form->tmrMusic.Set_Enabled(true);
  Progress_Music();
  EXPECT_FALSE(Is_Playing(Music.MusicMenu)) << "the fade still runs";

  form->tmrMusic.Set_Enabled(false);
  Progress_Music();
  EXPECT_TRUE(Is_Playing(Music.MusicMenu));
  EXPECT_TRUE(Is_Paused(Music.MusicLevel2));

  Options.MusicOn = false;
  Stop_Music(Music.MusicMenu);
  Progress_Music();
  EXPECT_FALSE(Is_Playing(Music.MusicMenu)) << "music off";
}
}  // namespace
