/*
 * Checks the check boxes of dialog slot 0 and those placed straight on the screen. Each box is a
 * record with its dialog-relative and screen places, size, radio flag and checked and hover state.
 * Adding fills the first free record; drawing paints the atlas picture for the state onto the
 * dialog and, when asked, the stage and window; presses and pointer moves are hit-tested against
 * the box plus its label width. Pictures are recognised by the atlas corner Source_Of recovers
 * from a pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/check_boxes.h"
#include "dialogs/dialog_build.h"
#include "dialogs/dialog_host.h"
#include "support/dialog_fixture.h"

namespace {
class CheckBoxes : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    int x = 0, y = 0;
    Build_Dialog(0, 470, 450, true, x, y);  // at (165, 55)
  }
  CheckBoxRecord& Box(int i) { return Dialogs.CheckBoxes[0][std::size_t(i)]; }
  // The atlas corner the box's picture on the dialog came from.
  Source Picture(int i) { return Source_Of(Dialog(0).At(Box(i).relX, Box(i).relY)); }
  // Reads the window rather than the dialog, so it shows only what was redrawn to the screen.
  Source On_Window(int i) { return Source_Of(window_.At(Box(i).screenX, Box(i).screenY)); }

};

// Checked pictures sit 32 to the right of unchecked ones in the atlas, hover pictures 32 below.
constexpr Source kUnchecked{false, 504, 208}, kChecked{false, 536, 208}, kUncheckedHover{false, 504, 240},
    kCheckedHover{false, 536, 240};

TEST_F(CheckBoxes, AddingTakesTheFirstFreeBoxAndDrawsItUnchecked) {
  // The screen place is the relative one plus the dialog origin, (100 + 165, 220 + 55); the height
  // is 31 whatever width is given.
  EXPECT_EQ(Add_Check_Box(0, 100, 220, 300, false), 0);
  EXPECT_EQ((std::array<int, 6>{Box(0).relX, Box(0).relY, Box(0).screenX, Box(0).screenY, Box(0).width,
                                Box(0).height}),
            (std::array<int, 6>{100, 220, 265, 275, 300, 31}));
  EXPECT_EQ(Picture(0), kUnchecked);
  // Thirty pixels into the box the source is (534, 238), 30 past the unchecked corner both ways,
  // so the picture is copied from the atlas unscaled.
  EXPECT_EQ(Source_Of(Dialog(0).At(130, 250)), (Source{false, 534, 238}));
  for (int i = 1; i < 10; ++i) EXPECT_EQ(Add_Check_Box(0, 60, 85 + 32 * i, 372, true), i);
  EXPECT_EQ(Add_Check_Box(0, 60, 85, 372, true), -1) << "ten boxes at most";
}

TEST_F(CheckBoxes, CheckingARadioBoxUnchecksTheOthersOfItsSlotOnly) {
  for (int i = 0; i < 3; ++i) Add_Check_Box(0, 60, 85 + 32 * i, 372, true);
  int plain = Add_Check_Box(0, 100, 220, 300, false);
  // The last argument chooses whether the box is also redrawn to the stage and window; the plain
  // box skips that, as the black window pixel below shows.
  Draw_Check_Box(0, plain, true, false);
  Draw_Check_Box(0, 0, true, true);
  // Checking radio box 2 unchecks radio box 0 but leaves the plain box checked.
  Draw_Check_Box(0, 2, true, true);
  EXPECT_EQ((std::array<bool, 4>{Box(0).checked, Box(1).checked, Box(2).checked, Box(plain).checked}),
            (std::array<bool, 4>{false, false, true, true}));
  EXPECT_EQ(Picture(0), kUnchecked);
  EXPECT_EQ(Picture(2), kChecked);
  EXPECT_EQ(On_Window(0), kUnchecked);
  EXPECT_EQ(On_Window(2), kChecked);
  EXPECT_EQ(Source_Of(Stage.Picture().At(Box(2).screenX, Box(2).screenY)), kChecked);
  EXPECT_EQ(window_.At(Box(plain).screenX, Box(plain).screenY), kBlack) << "not redrawn to the screen";
  Draw_Check_Box(0, 2, false, false);  // unchecking a radio box touches it alone
  EXPECT_FALSE(Box(2).checked);
}

TEST_F(CheckBoxes, APressFlipsAPlainBoxButNotACheckedRadioBox) {
  int plain = Add_Check_Box(0, 100, 220, 300, false);  // screen (265, 275), area to (565, 306)
  int radio = Add_Check_Box(0, 60, 85, 372, true);     // screen (225, 140)
  Draw_Check_Box(0, radio, true, false);

  // The hit area includes both far edges, x 265 to 265 + 300 and y 275 to 275 + 31; one pixel
  // further misses.
  EXPECT_TRUE(Press_Check_Box_At(0, 565, 306)) << "the label's far corner counts";
  EXPECT_TRUE(Box(plain).checked);
  EXPECT_EQ(On_Window(plain), kChecked);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundCheckBox});
  EXPECT_TRUE(Press_Check_Box_At(0, 265, 275));
  EXPECT_FALSE(Box(plain).checked);

  Sounds().clear();
  // A press on the checked radio box returns false and plays no sound.
  EXPECT_FALSE(Press_Check_Box_At(0, 230, 150));
  EXPECT_TRUE(Box(radio).checked);
  EXPECT_FALSE(Press_Check_Box_At(0, 566, 306));
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(CheckBoxes, ThePointerOverABoxShowsTheHoverPicture) {
  int box = Add_Check_Box(0, 100, 220, 300, false);
  Draw_Check_Box(0, box, true, false);
  Hover_Check_Boxes_At(0, 400, 290);
  EXPECT_TRUE(Box(box).hover);
  EXPECT_EQ(On_Window(box), kCheckedHover);
  // Redrawing while the pointer is over the box keeps the hover variant of the new state.
  Draw_Check_Box(0, box, false, true);
  EXPECT_EQ(On_Window(box), kUncheckedHover);
  Hover_Check_Boxes_At(0, 400, 320);
  EXPECT_FALSE(Box(box).hover);
  EXPECT_EQ(On_Window(box), kUnchecked);
}
}  // namespace

namespace {
using ScreenCheckBoxes = DialogTest;

TEST_F(ScreenCheckBoxes, RadioBoxesOnTheScreenDrawOnTheStageAndTheWindow) {
  for (int i = 0; i < 3; ++i) {
    CheckBoxRecord& b = Dialogs.ScreenCheckBoxes[std::size_t(i)];
    b.inUse = b.radio = true;
    b.relX = b.screenX = 100 + 50 * i;
    b.relY = b.screenY = 400;
    b.width = 40;
    b.height = 31;
  }
  // Checks screen box 1 and paints it onto both the stage picture and the window.
  Set_Value_CheckBox(1, true);
  auto look = [&](int i, const Surface& s) { return Source_Of(s.At(100 + 50 * i, 400)); };
  EXPECT_EQ(look(1, Stage.Picture()), kChecked);
  EXPECT_EQ(look(1, window_), kChecked);
  EXPECT_EQ(look(0, window_), kUnchecked);
  // (239, 431) lies in box 2, which spans x 200 to 240 and y 400 to 431; checking it unchecks box
  // 1.
  EXPECT_TRUE(Press_Screen_Check_Box_At(239, 431));
  EXPECT_FALSE(Dialogs.ScreenCheckBoxes[1].checked);
  EXPECT_EQ(look(2, window_), kChecked);
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundCheckBox});
  EXPECT_FALSE(Press_Screen_Check_Box_At(239, 431)) << "already checked";
  Hover_Screen_Check_Boxes_At(110, 410);
  EXPECT_EQ(look(0, window_), kUncheckedHover);
}
}  // namespace
