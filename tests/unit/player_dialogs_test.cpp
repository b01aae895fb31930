// The player dialogs, headless: the select-player window, creating and
// deleting players, the name rules and their messages, and the keys.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/frm_start.h"
#include "app/input_routing.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/text_fields.h"
#include "game/game_state.h"
#include "persist/data_folder.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "screens/dialog_flow.h"
#include "screens/player_dialogs.h"
#include "screens/progress_screen.h"
#include "support/app_dialog_fixture.h"

namespace {
// These are the DialogResult values that Answer feeds to the button timer: close, OK, select, new,
// yes and delete.
constexpr int kClose = 1, kOk = 2, kSelect = 32, kNew = 64, kYes = 512, kDelete = 32768;

class PlayerDialogsTest : public AppDialogTest {
 protected:
  // The data folder is created before any test saves. The tests that loop over cases call SetUp
  // and TearDown again for each case to start from this state.
  void SetUp() override {
    AppDialogTest::SetUp();
    Create_Data_Folder_On_First_Use();
    Flags.MenuScreen = true;
  }
  // Players "P0", "P1", ... in the first n slots, numbered 100 + slot; the
  // player of `current` is the selected and current one.
  void Give_Players(int n, int current) {
    // Every slot is overwritten, with Selected always 0. Free slots still get number 100 + slot
    // and id 7000 + slot, which later tests expect a newly created player to take over.
    for (int s = 0; s < kPlayerSlots; ++s) {
      PlayerRecord& p = PlayerTable.Players[std::size_t(s)];
      p = {s < n ? "P" + std::to_string(s) : "", 100 + s, s < n ? 1 : 0, 0, 7000 + s};
    }
    // A negative current selects nobody. PlayerSlot and PlayerName are not touched then, so
    // callers that need no current player clear them themselves.
    if (current >= 0) Select_Player(current);
  }
  // Setting the result only takes effect when the button timer runs, so each answer runs one timer
  // tick.
  void Answer(int result) {
    Dialogs.DialogResult = result;
    tmrForm_Buttons_Timer();
  }
  // The key goes in through Form_KeyDown, and one timer tick follows, so any result the key sets
  // is handled at once.
  void Key(int key) {
    InputEvent e;
    e.kind = InputEvent::KeyDown;
    e.key = key;
    Form_KeyDown(e);
    tmrForm_Buttons_Timer();
  }
  void Type(const std::string& text) {
    // The cast to unsigned char keeps bytes above 127, such as \xE5, from arriving as negative
    // values.
    for (char c : text) Form_KeyPress((unsigned char)c);
  }
  const cEasySprite& Sprite(int slot) { return Resources.DialogSprites[std::size_t(slot)]; }
  const CheckBoxRecord& Box(int i) { return Dialogs.CheckBoxes[0][std::size_t(i)]; }
  // A click on the radio box of slot s of "select player".
  bool Click_Box(int s) { return Press_Check_Box_At(0, Sprite(0).x + 70, Sprite(0).y + 85 + 32 * s + 10); }
  std::set<int> Checked_Boxes() {
    std::set<int> checked;
    for (int i = 0; i < kCheckBoxes; ++i)
      if (Box(i).checked) checked.insert(i);
    return checked;
  }
  // Free slots show as "-", so a whole table can be compared with one vector.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const PlayerRecord& p : PlayerTable.Players) names.push_back(p.InUse == 1 ? p.Name : "-");
    return names;
  }
  // The name field is text field 0 of layer 1, the layer where create player opens over the list.
  const TextFieldRecord& Name_Field() { return Dialogs.TextFields[1][0]; }

};

TEST_F(PlayerDialogsTest, SelectPlayerShowsTenRowsAndAColumnOfButtons) {
  Give_Players(3, 1);
  Open_Screen_Dialog("select player");
  EXPECT_EQ(OpenDialog, "select player");
  ASSERT_TRUE(Sprite(0).active);
  EXPECT_EQ(Dialog(0).Width(), 470);
  EXPECT_EQ(Dialog(0).Height(), 450);
  EXPECT_EQ(Sprite(0).x, 165);
  EXPECT_EQ(Sprite(0).y, 55);
  // Select, new, delete, close from the top at x 280, automatic gap 20,
  // the group centred as if it had two gaps: from y 105.
  const int order[] = {5, 6, 15, 0};
  for (int k = 0; k < 4; ++k) {
    const ButtonRecord& b = Dialogs.FormButtons[0][std::size_t(order[k])];
    EXPECT_TRUE(b.visible) << order[k];
    EXPECT_EQ(b.x, 165 + 280) << order[k];
    // The buttons are 70 apart. For example, close, the fourth (k = 3), is at y 55 + 105 + 210 =
    // 370.
    EXPECT_EQ(b.y, 55 + 105 + 70 * k) << order[k];
  }
  for (int i = 0; i < kPlayerSlots; ++i) {
    EXPECT_EQ(Box(i).relX, 60) << i;
    EXPECT_EQ(Box(i).relY, 85 + 32 * i) << i;
    EXPECT_EQ(Box(i).width, 200) << i;
    EXPECT_TRUE(Box(i).radio) << i;
    // Every box is drawn; only the players' boxes take clicks.
    EXPECT_EQ(Box(i).inUse, i < 3) << i;
  }
  EXPECT_EQ(Checked_Boxes(), (std::set<int>{1}));
  // Slot 5 is free in a table of three, so the press is refused and the check stays on the current
  // player.
  EXPECT_FALSE(Click_Box(5));
  EXPECT_EQ(Checked_Boxes(), (std::set<int>{1}));
  EXPECT_TRUE(Click_Box(2));
  EXPECT_EQ(Checked_Boxes(), (std::set<int>{2}));
}

TEST_F(PlayerDialogsTest, SelectingAPlayerMakesItCurrentWritesTheTableAndOpensTheMenu) {
  Give_Players(3, 0);
  // The flag is cleared first, so the test can see that select turns it on again.
  Flags.MenuScreen = false;
  Open_Screen_Dialog("select player");
  ASSERT_TRUE(Click_Box(2));
  Answer(kSelect);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_FALSE(form_->tmrForm_Buttons.Enabled());
  EXPECT_TRUE(form_->Enabled());
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_EQ(PlayerName, "P2");
  EXPECT_EQ(PlayerTable.PlayerSlot, 2);
  EXPECT_EQ(PlayerTable.PlayerNumber, 102);
  EXPECT_EQ(PlayerTable.PlayerId, 7002);
  // The table is cleared and read back from disk, which shows that selecting wrote it.
  PlayerTable = {};
  Load_Players();
  EXPECT_EQ(PlayerName, "P2");
}

TEST_F(PlayerDialogsTest, ClosingKeepsTheCurrentPlayerOrTakesTheCheckedOneOrNone) {
  struct Case {
    int players, current, click;
    std::string name;
    int slot;
  };
  const Case cases[] = {
      {3, 1, 2, "P1", 1},   // the current player stays, whatever is checked
      {3, -1, 2, "P2", 2},  // no current player: the checked one
      {3, -1, -1, "", 0},   // nothing checked: no player
      {0, -1, -1, "", 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh fixture. The TearDown at the end pairs with this SetUp.
    SetUp();
    Give_Players(c.players, c.current);
    if (c.current < 0) {
      for (PlayerRecord& p : PlayerTable.Players) p.Selected = 0;
      // The no-player cases expect slot 0 and number 100 afterwards, so closing must reset this 5.
      PlayerTable.PlayerSlot = 5;  // a free slot
      PlayerName.clear();
    }
    Open_Screen_Dialog("select player");
    if (c.click >= 0) {
      ASSERT_TRUE(Click_Box(c.click));
    }
    // Escape closes the list the same way the close button does.
    Key(Key_Escape);
    EXPECT_FALSE(Any_Dialog_Active()) << c.name;
    EXPECT_EQ(PlayerName, c.name);
    EXPECT_EQ(PlayerTable.PlayerSlot, c.slot) << c.name;
    EXPECT_EQ(PlayerTable.PlayerNumber, 100 + c.slot) << c.name;
    TearDown();
  }
}

TEST_F(PlayerDialogsTest, MissingChoicesAndAFullTableAnswerWithAPlayerError) {
  struct Case {
    int players, result, title;
  };
  // These cases are: select with nothing checked, new with all ten slots in use, and delete with
  // nothing checked. Each has its own error title.
  const Case cases[] = {{2, kSelect, 10}, {10, kNew, 11}, {2, kDelete, 12}};
  for (const Case& c : cases) {
    SetUp();
    Give_Players(c.players, -1);
    // The copy shows that a refused choice leaves every record as it was.
    const auto before = PlayerTable.Players;
    Open_Screen_Dialog("select player");
    Answer(c.result);
    EXPECT_EQ(OpenDialog, "player error") << c.result;
    EXPECT_EQ(PlayerDialogs.ErrorTitle, c.title);
    ASSERT_TRUE(Sprite(1).active);
    EXPECT_EQ(Dialog(1).Width(), 400);
    EXPECT_EQ(Dialog(1).Height(), 230);
    // The ten-player refusal never opens the name dialog.
    EXPECT_FALSE(Dialogs.TextFields[1][0].inUse);
    // Return on the error message answers OK, which brings the list back.
    EXPECT_EQ(Enter_Result(1), kOk);
    Key(Key_Return);
    EXPECT_FALSE(Sprite(1).active);
    EXPECT_TRUE(Sprite(0).active);
    EXPECT_EQ(OpenDialog, "select player");
    EXPECT_EQ(PlayerTable.Players, before);
    TearDown();
  }
}

TEST_F(PlayerDialogsTest, ANewPlayerIsTrimmedCheckedAndWrittenWhenTheListCloses) {
  Give_Players(2, 0);
  Open_Screen_Dialog("select player");
  Key(Key_Return);  // Enter asks for a new player
  ASSERT_EQ(OpenDialog, "create player");
  // With two players, 2 is the first free slot, so the new player is meant for it.
  EXPECT_EQ(PlayerDialogs.PendingSlot, 2);
  ASSERT_TRUE(Sprite(1).active);
  EXPECT_EQ(Dialog(1).Width(), 380);
  EXPECT_EQ(Dialog(1).Height(), 260);
  ASSERT_TRUE(Name_Field().inUse);
  EXPECT_TRUE(Name_Field().focused);
  EXPECT_EQ(Name_Field().relX, 116);
  EXPECT_EQ(Name_Field().relY, 120);
  EXPECT_EQ(Name_Field().width, 151);
  Type(" Ann\xE5*e ");  // the star is not a name character
  // The field keeps the spaces around the name; only the star was refused.
  EXPECT_EQ(Name_Field().text, " Ann\xE5" "e |");
  Key(Key_Return);  // on the name field: confirms
  EXPECT_EQ(OpenDialog, "select player");
  EXPECT_FALSE(Sprite(1).active);
  ASSERT_TRUE(Sprite(0).active);
  // The stored name is trimmed, and the record takes over the free slot's number 102 and id 7002.
  EXPECT_EQ(PlayerTable.Players[2].Name, "Ann\xE5" "e");
  EXPECT_EQ(PlayerTable.Players[2].Number, 102);
  EXPECT_EQ(PlayerTable.Players[2].Id, 7002);
  // The list is composed again: the new player checked, his box in use.
  EXPECT_EQ(Checked_Boxes(), (std::set<int>{2}));
  EXPECT_TRUE(Box(2).inUse);
  EXPECT_FALSE(Box(3).inUse);
  // Creating alone does not write the table. The file appears only once select closes the list.
  EXPECT_FALSE(File_Exists(Data_Folder(0) + "ptable.dat"));
  Answer(kSelect);
  EXPECT_EQ(PlayerName, "Ann\xE5" "e");
  PlayerTable = {};
  Load_Players();
  EXPECT_EQ(PlayerName, "Ann\xE5" "e");
}

TEST_F(PlayerDialogsTest, CancellingANewPlayerChangesNothing) {
  Give_Players(2, 0);
  Open_Screen_Dialog("select player");
  Answer(kNew);
  Type("Bob");
  Key(Key_Escape);
  EXPECT_EQ(OpenDialog, "select player");
  EXPECT_FALSE(Sprite(1).active);
  // Cancelling leaves slot 2 free, even though a name was typed.
  EXPECT_EQ(PlayerTable.Players[2].InUse, 0);
}

TEST_F(PlayerDialogsTest, EmptyAndRepeatedNamesAreRefusedWhileTheLowerCaseFormIsAccepted) {
  struct Case {
    std::string typed;
    int error;
  };
  // A name made only of spaces counts as empty after trimming. " P1 " is taken because it is
  // compared in its trimmed form.
  const Case cases[] = {{"", kNameEmpty}, {"    ", kNameEmpty}, {"P1", kNameTaken}, {" P1 ", kNameTaken}};
  for (const Case& c : cases) {
    SetUp();
    Give_Players(2, 0);
    const auto before = PlayerTable.Players;
    Open_Screen_Dialog("select player");
    Answer(kNew);
    Type(c.typed);
    Answer(kOk);
    EXPECT_EQ(OpenDialog, "create player error") << c.typed;
    EXPECT_EQ(PlayerDialogs.NameError, c.error) << c.typed;
    EXPECT_EQ(PlayerDialogs.ReturnDialog, "create player");
    ASSERT_TRUE(Sprite(2).active);
    EXPECT_EQ(Dialog(2).Width(), 400);
    EXPECT_EQ(PlayerTable.Players, before);
    // Keys go to the message, not to the name underneath.
    Type("x");
    Key(Key_Escape);
    EXPECT_FALSE(Sprite(2).active);
    EXPECT_TRUE(Sprite(1).active);
    EXPECT_EQ(OpenDialog, "create player");
    EXPECT_TRUE(Name_Field().focused);
    // The name is corrected in place.
    for (int i = 0; i < 8; ++i) Erase_Character(1);
    Type("p1");
    Answer(kOk);
    EXPECT_EQ(OpenDialog, "select player") << c.typed;
    EXPECT_EQ(Names()[2], "p1");
    TearDown();
  }
}

TEST_F(PlayerDialogsTest, DeletingSlotThreeOfFiveMovesTheLastUpAndChecksTheFirst) {
  Give_Players(5, 4);
  Game.GameMode = 0;
  PlayerTable.PlayerNumber = 103;
  // The game is saved under number 103, P3's number. Then P4 is made current.
  Save_Game(true);  // the saved game of the player to be deleted
  Select_Player(4);
  Open_Screen_Dialog("select player");
  ASSERT_TRUE(Click_Box(3));
  Answer(kDelete);
  ASSERT_EQ(OpenDialog, "delete player");
  EXPECT_EQ(PlayerDialogs.PendingSlot, 3);
  EXPECT_EQ(Dialog(1).Width(), 380);
  EXPECT_EQ(Dialog(1).Height(), 230);
  // Buttons 8 and 9 of layer 1 are the yes and no pair of the question.
  EXPECT_TRUE(Dialogs.FormButtons[1][8].visible);
  EXPECT_TRUE(Dialogs.FormButtons[1][9].visible);
  Key(Key_Escape);  // no
  EXPECT_EQ(OpenDialog, "select player");
  EXPECT_EQ(Names()[3], "P3");

  Answer(kDelete);
  Answer(kYes);
  EXPECT_EQ(OpenDialog, "select player");
  EXPECT_FALSE(Sprite(1).active);
  // P4 moves up into slot 3, keeping number 104.
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "P2", "P4", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(PlayerTable.Players[3].Number, 104);
  // The free last slot keeps the deleted player's number for the next player.
  EXPECT_EQ(PlayerTable.Players[9].Number, 103);
  EXPECT_EQ(PlayerTable.Players[9].Id, 7003);
  // After the deletion, the first slot holds the selection.
  EXPECT_EQ(PlayerTable.Players[0].Selected, 1);
  EXPECT_EQ(Checked_Boxes(), (std::set<int>{0}));
  EXPECT_TRUE(Box(3).inUse);
  EXPECT_FALSE(Box(4).inUse);
  // Loading the game under number 103 finds nothing, so the deletion cleared P3's saved game.
  PlayerTable.PlayerNumber = 103;
  Game.GameMode = 0;
  Load_Game();
  EXPECT_FALSE(SavedGamePresent);
  // The player who was current moved: closing takes the checked one.
  Answer(kClose);
  EXPECT_EQ(PlayerName, "P0");
}

TEST_F(PlayerDialogsTest, TheFirstPlayerCannotBeDismissedAndEnterStartsTheStory) {
  Open_Screen_Dialog("create player 1");
  ASSERT_EQ(OpenDialog, "create player 1");
  EXPECT_FALSE(Sprite(0).active);
  ASSERT_TRUE(Sprite(1).active);
  EXPECT_TRUE(Dialogs.FormButtons[1][1].visible);
  // Only button 1 is shown, and the close button is hidden. The Escape below is also ignored, so a
  // first player must be created.
  EXPECT_FALSE(Dialogs.FormButtons[1][0].visible);
  Key(Key_Escape);
  EXPECT_TRUE(Sprite(1).active);
  EXPECT_EQ(OpenDialog, "create player 1");
  Key(Key_Return);  // an empty name
  EXPECT_EQ(OpenDialog, "create player error");
  Key(Key_Return);
  EXPECT_EQ(OpenDialog, "create player 1");
  Type("Zed");
  Key(Key_Return);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(PlayerName, "Zed");
  // The first player goes into slot 0. The story screen opens instead of the menu.
  EXPECT_EQ(PlayerTable.PlayerSlot, 0);
  EXPECT_FALSE(Flags.MenuScreen);
  EXPECT_TRUE(Flags.StoryScreen);
  EXPECT_TRUE(form_->Enabled());
  PlayerTable = {};
  Load_Players();
  EXPECT_EQ(PlayerName, "Zed");
}

TEST_F(PlayerDialogsTest, AFirstPlayerWithASavedGameContinuesIt) {
  // Slot 0 is free but keeps the number of a player whose game was saved.
  PlayerTable.Players[0].Number = 0;
  Game.GameMode = 1;
  Game.Level = 5;
  Save_Game(true);
  // The game is reset before the dialog, so the continue prompt can come only from the file saved
  // under number 0.
  Game = {};
  Game.GameMode = 1;
  Open_Screen_Dialog("create player 1");
  Type("Ada");
  Answer(kOk);
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_FALSE(Flags.StoryScreen);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_TRUE(Progress.ContinuePrompt);
  EXPECT_EQ(Game.GameMode, 1);
}

TEST_F(PlayerDialogsTest, AFullTableWithoutACurrentPlayerLeadsFromTheFirstPlayerToTheList) {
  Give_Players(10, -1);
  Open_Screen_Dialog("create player 1");
  Type("New");
  Answer(kOk);
  // The table is full and no player is current, so the new name finds no free slot.
  EXPECT_EQ(OpenDialog, "create player error");
  EXPECT_EQ(PlayerDialogs.NameError, kNoRoom);
  Answer(kOk);
  // OK on that error leads to the list instead of back to the name, and any of the ten players can
  // be chosen there.
  EXPECT_EQ(OpenDialog, "select player");
  EXPECT_FALSE(Sprite(1).active);
  EXPECT_TRUE(Sprite(0).active);
  ASSERT_TRUE(Click_Box(7));
  Answer(kSelect);
  EXPECT_EQ(PlayerName, "P7");
}
}  // namespace
