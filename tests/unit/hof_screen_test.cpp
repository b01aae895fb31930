// The Hall of Fame screen on the started program, headless: the list's rows
// and columns, its early stop, the tabs, and the entry dialog after a game,
// with the upload of its result and replay.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "core/timing.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/screen_buttons.h"
#include "fake_listener.h"
#include "game/game_state.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "online/connection_control.h"
#include "online/hof_protocol.h"
#include "online/server_setting.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "screens/dialog_flow.h"
#include "screens/hof_entry_dialog.h"
#include "screens/hof_list.h"
#include "screens/hof_story_screens.h"
#include "screens/hof_upload.h"
#include "screens/progress_screen.h"
#include "replay/replay_file.h"
#include "support/dialog_fixture.h"
#include "support/fake_hof_server.h"
#include "support/progress_fixture.h"

namespace {
constexpr Pixel kBackground = Rgb(10, 20, 30);
constexpr int kFont = 4;
constexpr int kOk = 2, kCancel = 1;

// The pattern of scores up to 1,000,000 has one comma, so 1000000 itself
// reads "1000,000".
TEST(HofScoreText, CommasFrom1001On) {
  const std::pair<std::int64_t, std::string> cases[] = {
      {-5, "-5"},           {0, "0"},
      {1000, "1000"},       {1001, "1,001"},
      {12345, "12,345"},    {1000000, "1000,000"},
      {1000001, "1,000,001"}, {1234567, "1,234,567"},
  };
  for (const auto& [score, text] : cases) EXPECT_EQ(Hof_Score_Text(score), text) << score;
}

// The connection state as the test sets it, counting the checks.
class FakeConnection : public online::ConnectionControl {
 public:
  bool live = false;
  int checks = 0;
  bool Check_Internet_Connection() override {
    ++checks;
    return live;
  }
  bool IsOffline() const override { return false; }
};

class HofScreenTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    auto fake = std::make_unique<FakeConnection>();
    connection = fake.get();
    online::Set_Connection(std::move(fake));
    // Tests name their server: here one that is never reached (the fake
    // connection is down until a test brings it up).
    online::Set_Hof_Server(online::Parse_Server("http://127.0.0.1:9"));
    Options.InternetAlwaysConnected = false;
    HofScreenTabs = {};
    Progress = {};
    Dialogs = DialogsState();
    Resources.DialogSprites = {};
    Sounds().clear();
    Dialog_Host.Play_Sound = [](int sample) { Sounds().push_back(sample); };
  }
  void TearDown() override {
    online::Set_Connection(nullptr);
    online::Set_Hof_Server(online::Parse_Server(online::Default_Server()));
    StartedProgramTest::TearDown();
  }
  // Points the game at a listener on this machine, with a live connection.
  void Use_Server(int port) {
    online::Set_Hof_Server(*online::Parse_Server("http://127.0.0.1:" + std::to_string(port)));
    connection->live = true;
  }
  FakeConnection* connection = nullptr;
  static std::vector<int>& Sounds() {
    static std::vector<int> sounds;
    return sounds;
  }
  void Answer(int result) {
    Dialogs.DialogResult = result;
    tmrForm_Buttons_Timer();
  }
  // Whether the list area of the Stage shows only the saved background.
  static bool List_Is_Empty() {
    const Surface& background = Resources.HofListBackground.Picture();
    for (int y = 0; y < 290; ++y)
      for (int x = 0; x < 620; ++x)
        if (Stage.Picture().At(90 + x, 169 + y) != background.At(x, y)) return false;
    return true;
  }
};

// A font whose glyphs are solid blocks 8 pixels wide (advancing 7), cell c
// coloured Rgb(c, 50, 60), and difficulty icons 10 x 10 coloured Rgb(d + 1, 50, 60),
// over a plain list background.
class HofListTest : public HofScreenTest {
 protected:
  void SetUp() override {
    HofScreenTest::SetUp();
    Load_Test_Sheet(Fonts.Sheets[kFont], home, "font.bmp", 16, 7, 8, 20, kMagenta);
    Fonts.FontWidths[kFont].fill(8);
    Load_Test_Sheet(Resources.DifficultyBalls, home, "diffball.bmp", 3, 1, 10, 10, kMagenta);
    Stage.CreateAtSize(800, 600);
    Fill(Stage.Picture(), {0, 0, 800, 600}, Rgb(200, 0, 0));  // what the list must cover
    Resources.HofListBackground.CreateAtSize(620, 290);
    Fill(Resources.HofListBackground.Picture(), {0, 0, 620, 290}, kBackground);
    for (auto& mode : HallOfFame) mode.fill({"", 0, 0, 0});
    for (auto& mode : InternetHallOfFame) mode.fill({"", 0, 0, 0});
    HallOfFame[0][0] = {"Ann", 12, 1234567, 2};
    HallOfFame[1][14] = {"Bo", 5, 1000, 0};
    InternetHallOfFame[0][0] = {"Net", 7, 77, 1};
  }
  static Pixel Glyph(char c) { return Rgb(Font_Cell(static_cast<unsigned char>(c), kFont), 50, 60); }
  static Pixel Icon(int difficulty) { return Rgb(difficulty + 1, 50, 60); }
  static Pixel At(int x, int y) { return Stage.Picture().At(x, y); }
};

struct PixelCase {
  const char* what;
  int x, y;
  Pixel expected;
};

TEST_F(HofListTest, RowsAndColumnsOfBothTablesStandWhereTheScreenSays) {
  Draw_Hall_Of_Fame_List();
  // Row 1 at y 164 (sampled at 174), row 15 at y 430 (sampled at 440).
  const PixelCase cases[] = {
      // Adventure, rank 1: "1" centred on 99 (95.5 rounds to 96).
      {"rank left", 96, 174, Glyph('1')}, {"before rank", 95, 174, kBackground},
      // The cells' tops (their first 4 x 4 pixels are transparent).
      {"row 1 top", 100, 164, Glyph('1')}, {"above row 1", 100, 163, Rgb(200, 0, 0)},
      {"row 15 top", 460, 430, Glyph('B')}, {"above row 15", 460, 429, kBackground},
      {"icon top", 147, 173, Icon(2)},
      {"name left", 113, 174, Glyph('A')}, {"before name", 112, 174, kBackground},
      // "Ann" is 21 wide: the Hard icon at 113 + 21 + 6 = 140, 9 below the row.
      {"icon", 145, 178, Icon(2)}, {"before icon", 139, 178, kBackground}, {"above icon", 147, 172, kBackground},
      // "12" centred on 272.
      {"level left", 265, 174, Glyph('1')}, {"before level", 264, 174, kBackground},
      // "1,234,567" (63 wide) ends at 359.
      {"score left", 296, 174, Glyph('1')}, {"before score", 295, 174, kBackground},
      {"comma", 305, 174, Glyph(',')}, {"score end", 359, 174, Glyph('7')}, {"after score", 360, 174, kBackground},
      // Arcade, rank 15.
      {"rank 15 left", 435, 440, Glyph('1')}, {"before rank 15", 434, 440, kBackground},
      {"name Bo", 456, 440, Glyph('B')}, {"Easy icon", 481, 444, Icon(0)}, {"before Easy icon", 475, 444, kBackground},
      {"level 5", 610, 440, Glyph('5')}, {"before level 5", 609, 440, kBackground},
      {"score 1000", 673, 440, Glyph('1')}, {"1000 has no comma", 680, 440, Glyph('0')},
      {"before 1000", 672, 440, kBackground}, {"end of 1000", 701, 440, Glyph('0')},
      // Outside the rows the list area is the restored background.
      {"list corner", 90, 169, kBackground}, {"list far corner", 709, 458, kBackground},
      {"outside the list", 89, 174, Rgb(200, 0, 0)},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(At(c.x, c.y), c.expected) << c.what;
  // The window shows the list as well.
  EXPECT_EQ(form->Window().At(296, 174), Glyph('1'));
  EXPECT_EQ(form->Window().At(673, 440), Glyph('1'));
  EXPECT_EQ(Sounds(), std::vector<int>{23});
}

TEST_F(HofListTest, TheInternetTabDrawsTheFetchedTableInTheSamePlaces) {
  HofScreenTabs.SelectedTab = kInternetTab;
  Draw_Hall_Of_Fame_List();
  EXPECT_EQ(At(113, 174), Glyph('N'));
  EXPECT_EQ(At(359, 174), Glyph('7'));  // "77" ends at 359
  EXPECT_EQ(At(456, 440), kBackground) << "the local Arcade entry is not shown";
}

TEST_F(HofListTest, APressedButtonStopsTheRowsButADeactivationDoesNot) {
  struct Case {
    bool deactivation;
    bool last_row_drawn;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.deactivation);
    Fill(Stage.Picture(), {0, 0, 800, 600}, Rgb(200, 0, 0));
    Timing.SkipWaits = true;
    Flags.DeactivationPending = c.deactivation;
    Draw_Hall_Of_Fame_List();
    Timing.SkipWaits = false;
    Flags.DeactivationPending = false;
    EXPECT_EQ(At(296, 174), Glyph('1')) << "the first row is always drawn";
    EXPECT_EQ(At(673, 440) == Glyph('1'), c.last_row_drawn);
    EXPECT_EQ(At(100, 193), c.last_row_drawn ? Glyph('2') : kBackground) << "rank 2";
  }
}

TEST_F(HofListTest, TheRowsAppearOneByOneWithAPause) {
  const double start = Now_Ms();
  Draw_Hall_Of_Fame_List();
  EXPECT_GE(Now_Ms() - start, 15 * 50);
}

TEST_F(HofScreenTest, TheScreenOpensOnTheLocalTableAndTheInternetTabFallsBackToIt) {
  HallOfFame[0][0].Name = "Topper";
  Timing.SkipWaits = false;
  Start_HoF();
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_TRUE(ScreenControls.ScreenButtons[kLocalTab].disabled);
  const Surface shown = Stage.Picture();
  EXPECT_FALSE(List_Is_Empty()) << "the list is drawn";
  Clear_Hall_Of_Fame_List();
  EXPECT_TRUE(List_Is_Empty());
  EXPECT_EQ(form->Window().At(300, 300), Stage.Picture().At(300, 300));

  Show_Internet_Hof_Tab();
  EXPECT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  EXPECT_TRUE(ScreenControls.ScreenButtons[kInternetTab].disabled);
  EXPECT_EQ(OpenDialog, "error");
  Answer(kOk);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
  EXPECT_TRUE(ScreenControls.ScreenButtons[kLocalTab].disabled);
  EXPECT_FALSE(ScreenControls.ScreenButtons[kInternetTab].disabled);
  for (int y = 164; y < 458; y += 7)
    for (int x = 90; x < 710; x += 5) ASSERT_EQ(Stage.Picture().At(x, y), shown.At(x, y)) << x << ", " << y;
}

// With no server set the Internet tab says so, and how to set one, in the
// list area; nothing is asked of the network and no dialog opens.
TEST_F(HofScreenTest, WithNoServerTheInternetTabSaysSoAndSendsNothing) {
  online::Set_Hof_Server(std::nullopt);
  connection->live = true;
  Options.InternetAlwaysConnected = true;  // would send without asking
  Start_HoF();
  Show_Internet_Hof_Tab();
  EXPECT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  EXPECT_FALSE(Any_Dialog_Active()) << OpenDialog;
  EXPECT_EQ(connection->checks, 0);
  EXPECT_FALSE(List_Is_Empty()) << "the notice stands in the list area";
  for (const auto& mode : InternetHallOfFame)
    for (const HallOfFameEntry& e : mode) EXPECT_EQ(e.Score, 0) << "no table was read";
  // The local tab takes the list over again.
  Show_Local_Hof_Tab();
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
}

// A finished game whose score is in the Hall of Fame: the table holds
// 15000, 14000, ..., 1000 in both modes.
class HofEntryTest : public HofScreenTest {
 protected:
  void SetUp() override {
    HofScreenTest::SetUp();
    for (auto& mode : HallOfFame)
      for (int i = 0; i < kHallOfFamePlaces; ++i)
        mode[std::size_t(i)] = {"Old" + std::to_string(i), 10, 15000 - 1000 * i, 1};
    PlayerName = "Ann";
    Game.GameMode = 0;
    Game.Level = 20;
    Game.Difficulty = 2;
    Game.Lives = 0;
    Timing.SkipWaits = true;
  }
  void TearDown() override {
    Timing.SkipWaits = false;
    HofScreenTest::TearDown();
  }
  static int Entries_Named(const std::string& name, int mode) {
    int n = 0;
    for (const HallOfFameEntry& e : HallOfFame[std::size_t(mode)]) n += e.Name == name;
    return n;
  }
  static TextFieldRecord& Field() { return Dialogs.TextFields[0][0]; }
  static CheckBoxRecord& Box() { return Dialogs.CheckBoxes[0][0]; }
  // The table as it was written to hof.dat.
  static std::array<HallOfFameEntry, kHallOfFamePlaces> Saved_Table(int mode) {
    const auto in_memory = HallOfFame;
    for (auto& m : HallOfFame) m.fill({});
    Load_Hall_Of_Fame();
    auto saved = HallOfFame[std::size_t(mode)];
    HallOfFame = in_memory;
    return saved;
  }
};

// The game-over screen's button asks for a name only for a result that enters
// the table with points; a table of zero scores takes no result of 0.
TEST_F(HofEntryTest, TheProgressMapAsksForANameOnlyForAPlaceWithPoints) {
  struct Case {
    std::int32_t score, fifteenth;
    bool asked;
  };
  for (Case c : {Case{1000, 1000, true}, Case{999, 1000, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.score);
    HallOfFame[0][14].Score = c.fifteenth;
    Game.Score = c.score;
    Game.Level = 9;
    Game.LevelFailed = true;
    Progress = {};
    Start_Progress();
    ScreenControls.ScreenButtons[0].clicked = true;
    EXPECT_TRUE(Progress_Screen_Action());
    EXPECT_EQ(OpenDialog == "hall of fame" && Any_Dialog_Active(), c.asked);
    EXPECT_EQ(Game.LevelFailed, c.asked) << "without a name the game goes on at once";
    if (Any_Dialog_Active()) Hide_Dialog(0, true, true);
    OpenDialog.clear();
  }
}

TEST_F(HofEntryTest, TheDialogOffersThePlayersNameAndTheUploadOption) {
  for (bool upload : {true, false}) {
    SCOPED_TRACE(upload);
    Options.UploadResult = upload;
    Open_Screen_Dialog("hall of fame");
    const cEasySprite& sprite = Resources.DialogSprites[0];
    EXPECT_EQ(sprite.x, 160);
    EXPECT_EQ(sprite.y, 100);
    EXPECT_EQ(Dialogs.FormButtons[0][1].x, 160 + 86);
    EXPECT_EQ(Dialogs.FormButtons[0][0].x, 160 + 255);
    EXPECT_EQ(Dialogs.FormButtons[0][1].y, 100 + 270);
    EXPECT_TRUE(Field().focused);
    EXPECT_EQ(Field().text, "Ann|");
    EXPECT_EQ(Field().screenX, 160 + 185);
    EXPECT_EQ(Field().maxLength, 40);
    EXPECT_TRUE(Box().inUse);
    EXPECT_FALSE(Box().radio);
    EXPECT_EQ(Box().width, 372);
    EXPECT_EQ(Box().checked, upload);
    Hide_Dialog(0, true, true);
  }
}

// With no server set the dialog offers no upload box and says why; OK enters
// the result, sends nothing and leaves the player's stored choice alone.
TEST_F(HofEntryTest, WithNoServerTheDialogOffersNoUploadAndSendsNothing) {
  online::Set_Hof_Server(std::nullopt);
  connection->live = true;
  Options.UploadResult = true;
  Options.InternetAlwaysConnected = true;
  Game.Score = 12000;
  Game.GameCompleted = true;
  Flags.ProgressScreen = true;
  Open_Screen_Dialog("hall of fame");
  EXPECT_FALSE(Box().inUse) << "no box to tick";
  Answer(kOk);
  EXPECT_EQ(connection->checks, 0);
  EXPECT_FALSE(Any_Dialog_Active()) << OpenDialog;
  EXPECT_NE(OpenDialog, "hof error");
  EXPECT_EQ(Entries_Named("Ann", 0), 1);
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_TRUE(Options.UploadResult) << "the stored choice stays for when a server is set";
}

TEST_F(HofEntryTest, ACompletedGameEntersAboveAnEqualScoreAndShowsTheHallOfFame) {
  Game.Score = 12000;  // equal to position 3
  Game.GameCompleted = true;
  Flags.ProgressScreen = true;
  Open_Screen_Dialog("hall of fame");
  Draw_Check_Box(0, 0, false, false);
  Answer(kOk);
  EXPECT_EQ(HofEntryName, "Ann");
  const auto& table = HallOfFame[0];
  EXPECT_EQ(table[2].Score, 13000);
  EXPECT_EQ(table[3], (HallOfFameEntry{"Ann", 20, 12000, 2}));
  EXPECT_EQ(table[4].Name, "Old3");
  EXPECT_EQ(table[14].Name, "Old13") << "the old fifteenth entry dropped out";
  EXPECT_EQ(HallOfFame[1][3].Name, "Old3") << "the other mode's table is untouched";
  EXPECT_EQ(Saved_Table(0), table);
  EXPECT_FALSE(Options.UploadResult);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_FALSE(Flags.ProgressScreen);
  EXPECT_FALSE(form->tmrForm_Buttons.Enabled());
  EXPECT_TRUE(form->Enabled());
}

TEST_F(HofEntryTest, AGameOverEqualToTheFifteenthTakesItsPlaceAndGoesBackToTheProgressMap) {
  Options.UploadResult = false;
  Game.Score = 1000;
  Game.Level = 9;
  Game.GameMode = 1;
  Game.LevelFailed = true;
  Open_Screen_Dialog("hall of fame");
  Field().text = "  Bo Ek  |";  // typed, with spaces around
  Answer(Enter_Result(0));
  EXPECT_EQ(HallOfFame[1][14], (HallOfFameEntry{"Bo Ek", 9, 1000, 2}));
  EXPECT_EQ(HallOfFame[1][13].Name, "Old13");
  EXPECT_EQ(Saved_Table(1), HallOfFame[1]);
  // The player goes on from the level reached with no points and three lives.
  EXPECT_EQ(Game.Score, 0);
  EXPECT_EQ(Game.Lives, 3);
  EXPECT_FALSE(Game.LevelFailed);
  EXPECT_TRUE(Progress.ContinuePrompt);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_FALSE(Flags.HofScreen);
  Game = {};
  Game.GameMode = 1;
  Load_Game();
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_EQ(Game.Level, 9);
}

TEST_F(HofEntryTest, AnEmptyNameKeepsTheDialogOpen) {
  Game.Score = 5000;
  Game.GameCompleted = true;
  const auto before = HallOfFame;
  Open_Screen_Dialog("hall of fame");
  Field().text = "   |";
  Answer(kOk);
  EXPECT_EQ(Sounds(), std::vector<int>{32});
  EXPECT_TRUE(Resources.DialogSprites[0].active);
  EXPECT_EQ(OpenDialog, "hall of fame");
  EXPECT_EQ(Dialogs.DialogResult, 0);
  EXPECT_TRUE(Field().focused);
  EXPECT_EQ(Field().text, "|");
  EXPECT_EQ(HallOfFame, before);
  EXPECT_TRUE(form->tmrForm_Buttons.Enabled());
}

TEST_F(HofEntryTest, CancellingACompletedGameEntersNothingAndOpensTheMenu) {
  Game.Score = 14500;
  Game.GameCompleted = true;
  Flags.ProgressScreen = true;
  Options.UploadResult = false;
  const auto before = HallOfFame;
  Open_Screen_Dialog("hall of fame");
  Draw_Check_Box(0, 0, true, false);
  ASSERT_EQ(Escape_Result(0), kCancel);
  Answer(Escape_Result(0));
  EXPECT_EQ(HallOfFame, before);
  EXPECT_TRUE(Options.UploadResult) << "the box is remembered either way";
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_FALSE(Flags.HofScreen);
  EXPECT_FALSE(Flags.ProgressScreen);
  EXPECT_FALSE(Any_Dialog_Active());
}

// With "Internet Always Connected" off and no live connection nothing is
// sent: "hof error" opens once the notice has stood 1.5 s. Retry uploads
// again without asking for the name; giving up goes on after the game over.
TEST_F(HofEntryTest, WithoutAConnectionTheUploadEndsInHofErrorAndCanBeRetried) {
  Game.Score = 1000;
  Game.Level = 9;
  Game.LevelFailed = true;
  Open_Screen_Dialog("hall of fame");
  Draw_Check_Box(0, 0, true, false);
  const double start = Now_Ms();
  Answer(kOk);
  EXPECT_GE(Now_Ms() - start, 1500);
  EXPECT_EQ(connection->checks, 1);
  EXPECT_EQ(OpenDialog, "hof error");
  EXPECT_TRUE(Resources.DialogSprites[0].active);
  EXPECT_EQ(Resources.DialogSprites[0].Width(), 600);
  EXPECT_EQ(Sounds().back(), 32);
  EXPECT_TRUE(Options.UploadResult);
  EXPECT_EQ(Entries_Named("Ann", 0), 1);
  EXPECT_TRUE(Game.LevelFailed) << "the game over waits for the answer";

  Answer(1 << 7);  // retry
  EXPECT_TRUE(RetryUpload);
  EXPECT_EQ(OpenDialog, "hall of fame");
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(form->tmrForm_Buttons.Enabled()) << "the next tick must still come";
  tmrForm_Buttons_Timer();
  EXPECT_EQ(connection->checks, 2);
  EXPECT_FALSE(RetryUpload);
  EXPECT_EQ(OpenDialog, "hof error");
  EXPECT_EQ(Entries_Named("Ann", 0), 1) << "a retry enters nothing again";

  Answer(kCancel);  // give up
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_EQ(Game.Lives, 3);
  EXPECT_FALSE(Game.LevelFailed);
  EXPECT_TRUE(Flags.ProgressScreen);
  EXPECT_TRUE(Progress.ContinuePrompt);
}

TEST_F(HofEntryTest, AnAcceptedUploadShowsHofSuccessThenTheHallOfFame) {
  hofd_test::FakeListener server(hofd_test::FakeListener::Kind::Answer, "HTTP/1.0 200 OK\r\n\r\nSucceded");
  Use_Server(server.Port());
  Game.Score = 12000;
  Game.GameCompleted = true;
  Game.GameId = 4711;
  PlayerTable.PlayerId = 99;
  Flags.ProgressScreen = true;
  Open_Screen_Dialog("hall of fame");
  Draw_Check_Box(0, 0, true, false);
  Answer(kOk);
  EXPECT_EQ(OpenDialog, "hof success");
  EXPECT_EQ(Resources.DialogSprites[0].Width(), 460);
  const std::string request = server.Last_Request();
  EXPECT_NE(request.find("name=Ann&score=12000&code=8400"), std::string::npos) << request;
  EXPECT_NE(request.find("&player=99BV&gametype=0&level=20&diff=2&gid=4711&ver=1602wendra"), std::string::npos)
      << request;
  Answer(kOk);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_FALSE(Flags.ProgressScreen);
}

// ---- The game's replay after its result --------------------------------------

// A finished game of the Adventure: id 4711, 12000 points on level 20, Hard,
// player id 99; its replay, as the recorder would hold it, ended with that
// score and level; a server that takes the form and keeps replays.
class HofReplayUploadTest : public HofEntryTest {
 protected:
  void SetUp() override {
    HofEntryTest::SetUp();
    server.Accept_Form();
    server.Keep_Replays();
    Use_Server(server.Port());
    Game.Score = 12000;
    Game.GameCompleted = true;
    Game.GameId = 4711;
    PlayerTable.PlayerId = 99;
    Flags.ProgressScreen = true;
    Ended() = ReplayFile{};
    Ended().game_version = "1.06";
    Ended().game_id = 4711;
    Ended().mode = 0;
    Ended().difficulty = 2;
    Ended().levels.resize(1);
    Ended().levels[0].level = 20;
    Ended().levels[0].inputs = {1, 2, 3, 0, 250};
    Ended().result = {true, true, 12000, 20, 1};
    Upload_Replays.Ended_Game = [] { return Ended_Or_None(); };
    Replay_Given() = true;
  }
  void TearDown() override {
    Upload_Replays = {};
    HofEntryTest::TearDown();
  }
  static ReplayFile& Ended() {
    static ReplayFile replay;
    return replay;
  }
  static bool& Replay_Given() {
    static bool given = true;
    return given;
  }
  static const ReplayFile* Ended_Or_None() { return Replay_Given() ? &Ended() : nullptr; }

  // The name entered, the box ticked, OK.
  void Enter_And_Upload() {
    Open_Screen_Dialog("hall of fame");
    Draw_Check_Box(0, 0, true, false);
    Answer(kOk);
  }
  std::vector<FakeHofServer::Request> Forms() { return server.Requests_To(std::string(hof::kUploadPath)); }
  std::vector<FakeHofServer::Request> Replays() { return server.Requests_To(std::string(hof::kReplayPath)); }

  FakeHofServer server;
};

TEST_F(HofReplayUploadTest, TheReplayFollowsAnAcceptedFormWhichStaysAsItWas) {
  Enter_And_Upload();
  EXPECT_EQ(OpenDialog, "hof success");
  EXPECT_EQ(connection->checks, 1) << "one notice, one sending rule, for both";
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The form first, as it always was: its fields in their order, encoded as
  // before, with the form's content type.
  const FakeHofServer::Request& form = requests[0];
  EXPECT_EQ(form.method, "POST");
  EXPECT_EQ(form.path, hof::kUploadPath);
  EXPECT_EQ(form.content_type, hof::kFormContentType);
  const hof::ParsedUpload parsed = hof::Parse_Upload(form.body);
  ASSERT_TRUE(parsed.upload) << parsed.refusal;
  hof::Upload expected;
  expected.name = "Ann";
  expected.score = 12000;
  expected.code = parsed.upload->code;  // its random digits are the game's
  expected.player = 99;
  expected.mode = 0;
  expected.level = 20;
  expected.difficulty = 2;
  expected.game = 4711;
  EXPECT_TRUE(hof::Check_Code_Matches(12000, expected.code));
  EXPECT_EQ(form.body, hof::Upload_Body(expected));
  // Then the replay: the file's bytes, with the game's and the player's ids.
  const FakeHofServer::Request& replay = requests[1];
  EXPECT_EQ(replay.method, "POST");
  EXPECT_EQ(replay.path, hof::kReplayPath);
  EXPECT_EQ(replay.Query("gid"), "4711");
  EXPECT_EQ(replay.Query("player"), "99");
  EXPECT_EQ(replay.content_type, hof::kReplayContentType);
  const std::vector<std::uint8_t> bytes = Encode_Replay(Ended());
  EXPECT_EQ(replay.body, std::string(bytes.begin(), bytes.end()));
  Answer(kOk);
  EXPECT_TRUE(Flags.HofScreen);
}

TEST_F(HofReplayUploadTest, HowTheServerTakesTheReplayChangesNothingForThePlayer) {
  // 404 is an older server; the others refuse, or fail; the result is
  // uploaded all the same.
  const int statuses[] = {202, 404, 409, 413, 422, 429, 503};
  int sent = 0;
  for (int status : statuses) {
    SCOPED_TRACE(status);
    server.Set("POST", std::string(hof::kReplayPath), {status, "why", "text/plain"});
    Enter_And_Upload();
    EXPECT_EQ(OpenDialog, "hof success");
    EXPECT_EQ(Replays().size(), std::size_t(++sent));
    Answer(kOk);
    EXPECT_FALSE(Any_Dialog_Active());
    EXPECT_TRUE(Flags.HofScreen);
  }
}

TEST_F(HofReplayUploadTest, ARefusedFormSendsNoReplayAndTheRetrySendsBoth) {
  server.Set("POST", std::string(hof::kUploadPath), {200, "Refused: the score", "text/html"});
  Enter_And_Upload();
  EXPECT_EQ(OpenDialog, "hof error");
  EXPECT_EQ(Forms().size(), 1u);
  EXPECT_TRUE(Replays().empty()) << "a replay went with a refused result";

  server.Accept_Form();
  Answer(1 << 7);  // retry
  tmrForm_Buttons_Timer();
  EXPECT_EQ(OpenDialog, "hof success");
  ASSERT_EQ(Forms().size(), 2u);
  const auto first = hof::Parse_Upload(Forms()[0].body).upload, again = hof::Parse_Upload(Forms()[1].body).upload;
  ASSERT_TRUE(first && again);
  EXPECT_EQ(std::tie(again->name, again->score, again->level, again->game, again->player),
            std::tie(first->name, first->score, first->level, first->game, first->player))
      << "the same result again (with a fresh check code)";
  ASSERT_EQ(Replays().size(), 1u);
  EXPECT_EQ(Replays()[0].Query("gid"), "4711");
  EXPECT_EQ(Entries_Named("Ann", 0), 1) << "a retry enters nothing again";
}

TEST_F(HofReplayUploadTest, WithoutTheGamesOwnEndedReplayTheFormGoesAlone) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"recording off", [] { Replay_Given() = false; }},
      {"the game did not end", [] { Ended().result.finished = false; }},
      {"another game", [] { Ended().game_id = 4712; }},
      {"another mode", [] { Ended().mode = 1; }},
      {"another score", [] { Ended().result.score = 11000; }},
      {"another level", [] { Ended().result.level = 19; }},
  };
  std::size_t forms = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReplayFile kept = Ended();
    c.change();
    Enter_And_Upload();
    EXPECT_EQ(OpenDialog, "hof success");
    EXPECT_EQ(Forms().size(), ++forms);
    EXPECT_TRUE(Replays().empty());
    Answer(kOk);
    Ended() = kept;
    Replay_Given() = true;
  }
}

TEST_F(HofScreenTest, TheInternetTabShowsTheFetchedTable) {
  hof::Table table;
  for (int m = 0; m < 2; ++m)
    for (int p = 0; p < 15; ++p)
      table[std::size_t(m)][std::size_t(p)] = {"Net" + std::to_string(m) + "-" + std::to_string(p), 900 - p, 3, 1};
  hofd_test::FakeListener server(hofd_test::FakeListener::Kind::Answer, "HTTP/1.0 200 OK\r\n\r\n" + hof::Write_Table(table));
  Use_Server(server.Port());
  Timing.SkipWaits = false;
  Start_HoF();
  Show_Internet_Hof_Tab();
  EXPECT_FALSE(Any_Dialog_Active()) << OpenDialog;
  EXPECT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  EXPECT_EQ(InternetHallOfFame[1][14].Name, "Net1-14");
  EXPECT_EQ(InternetHallOfFame[0][0].Score, 900);
  // The table text, then hof.json (which this listener answers with the
  // table text again: no JSON, so no row is marked).
  EXPECT_EQ(server.Accepted(), 2);
}
}  // namespace
