// Watching a replay in the window, headless: the controls' logic (speed,
// pause, next level, stop; their keys and places), the game's state given
// back whole after a re-run, and the started program watching the auto-
// player's replays under the virtual clock: how long watching takes at each
// speed, with a pause, with a level skipped or stopped at once; that the
// screen it came from follows; that nothing of the player's is written; that
// the Hall of Fame's rows with a replay carry the mark and start watching on a
// click, the Internet table's verified rows too (their replay downloaded
// first); and that a file which cannot be watched, or a download that fails,
// ends in the error dialog.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

#include "app/frm_start.h"
#include "bot_game.h"
#include "common/conventions.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "game/rules_options.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "loop/input_tap.h"
#include "loop/loop_host.h"
#include "persist/data_folder.h"
#include "persist/hall_of_fame.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "replay/headless_host.h"
#include "replay/kept_game_state.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "replay/replay_runner.h"
#include "replay/state_digest.h"
#include "replay/watch_controls.h"
#include "screens/dialog_flow.h"
#include "screens/hof_list.h"
#include "screens/hof_replays.h"
#include "screens/hof_story_screens.h"
#include "screens/replay_watch.h"
#include "screens/watch_panel.h"
#include "online/connection_control.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/row_proofs.h"
#include "online/server_setting.h"
#include "replay/replay_names.h"
#include "support/bmp_fixture.h"
#include "support/fake_hof_server.h"
#include "support/game_fixture.h"

namespace {
// ---- The controls' logic --------------------------------------------------

TEST(WatchControls, CommandsSetTheSpeedPauseNextAndStop) {
  struct Step {
    WatchCommand command;
    int speed;
    bool paused, stopped;
  };
  const Step steps[] = {
      {WatchCommand::None, 1, false, false},   {WatchCommand::Slower, 1, false, false},
      {WatchCommand::Faster, 2, false, false}, {WatchCommand::Faster, 4, false, false},
      {WatchCommand::Faster, 8, false, false}, {WatchCommand::Faster, 8, false, false},
      {WatchCommand::Pause, 8, true, false},   {WatchCommand::Speed2, 2, true, false},
      {WatchCommand::Slower, 1, true, false},  {WatchCommand::Pause, 1, false, false},
      {WatchCommand::Speed4, 4, false, false}, {WatchCommand::Speed1, 1, false, false},
      {WatchCommand::Speed8, 8, false, false}, {WatchCommand::Stop, 8, false, true},
  };
  WatchControls controls;
  for (const Step& s : steps) {
    controls.Apply(s.command);
    EXPECT_EQ(controls.Speed(), s.speed) << int(s.command);
    EXPECT_EQ(controls.Paused(), s.paused) << int(s.command);
    EXPECT_EQ(controls.Stopped(), s.stopped) << int(s.command);
    EXPECT_DOUBLE_EQ(controls.Frame_Ms(), 25.0 / s.speed);
  }
  // Next is taken once.
  EXPECT_FALSE(controls.Take_Next());
  controls.Apply(WatchCommand::Next);
  EXPECT_TRUE(controls.Take_Next());
  EXPECT_FALSE(controls.Take_Next());
}

TEST(WatchControls, KeysAndPlaces) {
  const std::pair<int, WatchCommand> keys[] = {
      {Key_Escape, WatchCommand::Stop}, {Key_Space, WatchCommand::Pause}, {'1', WatchCommand::Speed1},
      {'2', WatchCommand::Speed2},      {'4', WatchCommand::Speed4},     {'8', WatchCommand::Speed8},
      {'N', WatchCommand::Next},        {'3', WatchCommand::None},       {Key_Return, WatchCommand::None},
  };
  for (auto [key, command] : keys) EXPECT_EQ(Watch_Key_Command(key), command) << key;
  EXPECT_EQ(Watch_Character_Command('+'), WatchCommand::Faster);
  EXPECT_EQ(Watch_Character_Command('-'), WatchCommand::Slower);
  EXPECT_EQ(Watch_Character_Command('n'), WatchCommand::None);
  // Each control in the game buttons' place, by the middle of its plaque;
  // the seams between the plaques and the world around take nothing.
  const std::tuple<int, int, WatchCommand> places[] = {
      {621, 518, WatchCommand::Speed1}, {664, 518, WatchCommand::Speed2}, {708, 518, WatchCommand::Speed4},
      {751, 518, WatchCommand::Speed8}, {629, 555, WatchCommand::Pause},  {687, 555, WatchCommand::Next},
      {745, 555, WatchCommand::Stop},   {643, 518, WatchCommand::None},   {658, 555, WatchCommand::None},
      {590, 520, WatchCommand::None},   {700, 480, WatchCommand::None},   {700, 575, WatchCommand::None},
  };
  for (auto [x, y, command] : places) EXPECT_EQ(Watch_Control_At(x, y), command) << x << "," << y;
}

// ---- The auto-player's replays ----------------------------------------------

struct Recorded {
  ReplayFile one_level;   // a won level 1
  ReplayFile two_levels;  // the first two levels of a whole game
};

const Recorded& Replays() {
  static const Recorded recorded = [] {
    Recorded r;
    std::string error;
    EXPECT_TRUE(Load_Bot_Game_Data(Program_Folder_For_Tests(), error)) << error;
    for (std::uint64_t seed = 1; seed < 30 && r.one_level.levels.empty(); ++seed) {
      BotGameSetup setup;
      setup.seed = seed;
      setup.record = true;
      if (Play_Bot_Game(setup).won && Current_Replay()) r.one_level = *Current_Replay();
    }
    BotGameSetup whole;
    whole.seed = 3;
    whole.record = true;
    Play_Bot_Whole_Game(whole);
    if (Current_Replay() && Current_Replay()->levels.size() >= 2) {
      r.two_levels = *Current_Replay();
      r.two_levels.levels.resize(2);
      r.two_levels.result = {};
    }
    Stop_Recording();
    return r;
  }();
  return recorded;
}

std::uint32_t Frames(const ReplayFile& replay, std::size_t entry) { return replay.levels[entry].end.frames; }

// A display whose events come at their moments of the virtual clock.
class TimedDisplay : public NullDisplay {
 public:
  void Key_At(double ms, int key) {
    InputEvent e;
    e.kind = InputEvent::KeyDown;
    e.key = key;
    due_.push_back({ms, e});
  }
  bool Poll_Event(InputEvent& event) override {
    if (!due_.empty() && Now_Ms() >= due_.front().first) {
      event = due_.front().second;
      due_.pop_front();
      return true;
    }
    return NullDisplay::Poll_Event(event);
  }

 private:
  std::deque<std::pair<double, InputEvent>> due_;
};

// Every file under a folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> Files_In(const std::string& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file()) files[entry.path().string()] = Read_File(entry.path().string()).value_or(std::vector<std::uint8_t>{});
  return files;
}

class WatchingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { (void)Replays(); }

  void SetUp() override {
    ASSERT_FALSE(Replays().one_level.levels.empty()) << "the auto-player won no level 1";
    ASSERT_EQ(Replays().two_levels.levels.size(), 2u);
    Reset_Game_Model(false);
    Reset_App_State();
    Timing = {};
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    Data_Folders = {};
    ProgramFolder = Program_Folder_For_Tests();
    std::string settings = "[Options]\nFull Screen=False\nShow Hints=True\n";
    Write_Bytes(home / "Brivale.ini", std::vector<std::uint8_t>(settings.begin(), settings.end()));
    form = std::make_unique<frmStart>(display, clock, SettingsStore(home / "Brivale.ini"));
    form->Form_Initialize();
    form->Form_Load();
    Options.SoundOn = Options.MusicOn = false;
    Hof_Replays = {};
  }
  void TearDown() override {
    form.reset();
    Hof_Replays = {};
    unsetenv("XDG_DATA_HOME");
    Timing = {};
  }

  std::string File_Of(const ReplayFile& replay, const std::string& name = "watched.brivale-replay") {
    const std::string path = files / name;
    EXPECT_TRUE(Write_File_Atomic(path, Encode_Replay(replay)));
    return path;
  }

  // Watches from the menu; the virtual milliseconds it took.
  double Watch(const std::string& path, std::size_t entry = 0) {
    const double start = Now_Ms();
    Watch_Replay({path, entry, "", WatchReturn::Menu});
    return Now_Ms() - start;
  }

  TempFolder home, files;
  TimedDisplay display;
  VirtualClock clock;
  std::unique_ptr<frmStart> form;
};

TEST_F(WatchingTest, TheLevelPlaysAtItsSpeedAndTheMenuFollowsWithTheGamesStateAsItWas) {
  const ReplayFile& replay = Replays().one_level;
  const std::string path = File_Of(replay);
  const double played_ms = Frames(replay, 0) * 25.0;
  Game.Difficulty = 2;
  Game.Score = 4321;
  const std::uint64_t rules = Rules_State_Digest();
  const auto tap = Input_Tap.At;
  const auto data = Files_In(home / "data");
  const auto settings = Read_File(home / "Brivale.ini");
  const RandomState random = Rnd_State();

  const double taken = Watch(path);
  EXPECT_GE(taken, played_ms) << "frames are shown 25 ms each";
  EXPECT_LT(taken, played_ms + 15000) << "only the curtains, the map and the end come on top";
  EXPECT_EQ(OpenDialog, "") << "it played as recorded";
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_FALSE(Flags.GameScreen);
  EXPECT_FALSE(Watching_Replay());

  // The game's state as it was: the rules, the hints option (the replay's
  // was off), the generator, the recorder, the loop's window.
  EXPECT_EQ(Rules_State_Digest(), rules);
  EXPECT_EQ(Game.Difficulty, 2);
  EXPECT_EQ(Game.Score, 4321);
  EXPECT_TRUE(Options.ShowHints);
  EXPECT_TRUE(RulesOptions.ShowHints);
  EXPECT_EQ(Rnd_State().words[0], random.words[0]);
  EXPECT_EQ(Input_Tap.At, tap);
  EXPECT_FALSE(Input_Tap.replaying);
  EXPECT_TRUE(Recording());
  EXPECT_EQ(Loop_Host.Window, &display);
  EXPECT_EQ(Timing.WaitDepth, 0);
  // Nothing of the player's was written.
  EXPECT_EQ(Files_In(home / "data"), data);
  EXPECT_EQ(Read_File(home / "Brivale.ini"), settings);
}

TEST_F(WatchingTest, EightTimesAsFastAPauseAndAStop) {
  const ReplayFile& replay = Replays().one_level;
  const std::string path = File_Of(replay);
  const double played_ms = Frames(replay, 0) * 25.0;
  const double plain = Watch(path);

  display.Key_At(Now_Ms() + 10, '8');
  const double fast = Watch(path);
  EXPECT_LT(fast, plain - played_ms * 0.8) << "x8 shows each frame for 3.125 ms";
  EXPECT_GE(fast, played_ms / 8);

  // Space after 5 s (the level is playing) pauses, Space 10 s later goes on.
  display.Key_At(Now_Ms() + 5000, Key_Space);
  display.Key_At(Now_Ms() + 15000, Key_Space);
  const double paused = Watch(path);
  EXPECT_GE(paused, plain + 9800);
  EXPECT_LT(paused, plain + 10200);

  // Esc at once: nothing is played, the menu is back.
  display.Key_At(Now_Ms() + 10, Key_Escape);
  const double stopped = Watch(path);
  EXPECT_LT(stopped, played_ms / 4);
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_EQ(OpenDialog, "");
}

TEST_F(WatchingTest, NextLevelAndAStartFromALaterEntrySkipTheLevelsBefore) {
  const ReplayFile& replay = Replays().two_levels;
  const std::string path = File_Of(replay);
  const double first_ms = Frames(replay, 0) * 25.0, second_ms = Frames(replay, 1) * 25.0;
  const double both = Watch(path);
  EXPECT_GE(both, first_ms + second_ms);

  display.Key_At(Now_Ms() + 5000, 'N');
  const double next = Watch(path);
  EXPECT_LT(next, both - first_ms + 4000) << "the first level's frames after N are not shown";
  EXPECT_GT(next, both - first_ms) << "the first level was shown until N";
  EXPECT_GE(next, second_ms);
  EXPECT_EQ(OpenDialog, "");

  const double from_second = Watch(path, 1);
  EXPECT_LT(from_second, both - first_ms * 0.9);
  EXPECT_GE(from_second, second_ms);
  EXPECT_EQ(OpenDialog, "") << "the entry before was played unseen to reach the second's start";
}

TEST_F(WatchingTest, AFileThatCannotBeWatchedEndsInTheErrorDialog) {
  ReplayFile other_data = Replays().one_level;
  other_data.data_digest ^= 1;
  ReplayFile diverging = Replays().one_level;
  diverging.levels[0].end.score += 10;
  ReplayFile wrong_start = Replays().one_level;
  wrong_start.levels[0].seed += 1;
  const std::string damaged = files / "damaged.brivale-replay";
  std::vector<std::uint8_t> bytes = Encode_Replay(Replays().one_level);
  bytes.resize(bytes.size() / 2);
  ASSERT_TRUE(Write_File_Atomic(damaged, bytes));
  const std::string cases[] = {damaged, files / "missing.brivale-replay", File_Of(other_data, "other.brivale-replay"),
                               File_Of(diverging, "diverging.brivale-replay"),
                               File_Of(wrong_start, "wrong-start.brivale-replay")};
  const std::uint64_t rules = Rules_State_Digest();
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    Watch(path);
    EXPECT_EQ(OpenDialog, "replay error");
    EXPECT_TRUE(Resources.DialogSprites[0].active);
    EXPECT_TRUE(Flags.MenuScreen);
    EXPECT_EQ(Rules_State_Digest(), rules);
    // OK takes it away.
    Dialogs.DialogResult = 2;
    tmrForm_Buttons_Timer();
    EXPECT_FALSE(Resources.DialogSprites[0].active);
    OpenDialog.clear();
  }
}

// ---- The Hall of Fame -------------------------------------------------------

std::string& Kept_Path() {
  static std::string path;
  return path;
}
std::optional<KeptReplay> First_Place_Only(int mode, int place) {
  if (mode == 0 && place == 0) return KeptReplay{Kept_Path(), 0};
  return std::nullopt;
}
std::optional<KeptReplay> Level_One_Of_Arcade(int mode, int level) {
  if (mode == 1 && level == 1) return KeptReplay{Kept_Path(), 0};
  return std::nullopt;
}

int Differing(const Surface& a, const Surface& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

class HofWatchingTest : public WatchingTest {
 protected:
  void Click(int x, int y) {
    InputEvent down, up;
    down.kind = InputEvent::MouseDown;
    up.kind = InputEvent::MouseUp;
    down.button = up.button = Button_Left;
    down.x = up.x = x;
    down.y = up.y = y;
    down.clicks = 1;
    display.events.push_back(down);
    display.events.push_back(up);
    for (int i = 0; i < 400; ++i) {
      clock.Advance_Us(1000);
      form->Do_Events();
    }
  }
  // The rows 0..14 of the list as the Stage shows them, one picture each.
  std::vector<Surface> Rows() {
    std::vector<Surface> rows;
    for (int r = 0; r < kHallOfFamePlaces; ++r) {
      Surface row(620, 19);
      Blit(row, 0, 0, Stage.Picture(), 90, 167 + 19 * r, 620, 19);
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(HofWatchingTest, ARowWithAReplayCarriesTheMarkAndAClickWatchesIt) {
  Kept_Path() = File_Of(Replays().one_level);
  Flags.MenuScreen = false;  // as the menu's button leaves it
  Start_HoF();
  const std::vector<Surface> plain = Rows();
  Hof_Replays.Of_Hof_Place = First_Place_Only;
  Show_Local_Hof_Tab();
  const std::vector<Surface> marked = Rows();
  EXPECT_NE(Differing(marked[0], plain[0]), 0) << "the first row has no mark";
  for (int r = 1; r < kHallOfFamePlaces; ++r) EXPECT_EQ(Differing(marked[std::size_t(r)], plain[std::size_t(r)]), 0) << r;

  // A click on the second row (no replay) does nothing; on the first the
  // replay plays and the Hall of Fame is back.
  Click(150, 164 + 19 + 10);
  EXPECT_TRUE(Flags.HofScreen);
  const double start = Now_Ms();
  Click(150, 164 + 10);
  EXPECT_GE(Now_Ms() - start, Frames(Replays().one_level, 0) * 25.0) << "the replay did not play";
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_FALSE(Flags.GameScreen);
  EXPECT_EQ(OpenDialog, "");
}

TEST_F(HofWatchingTest, TheLevelsTabTurnsItsPagesAndARecordWithAReplayWatchesIt) {
  Kept_Path() = File_Of(Replays().one_level);
  LevelRecords[1][1] = {"Ann", 1, 5000, 0};
  Hof_Replays.Of_Level_Record = Level_One_Of_Arcade;
  Flags.MenuScreen = false;
  Start_HoF();
  const int levels_x = 384 + 70, tabs_y = 497 + 25;
  for (int page : {0, 1, 2, 0}) {
    Click(levels_x, tabs_y);
    EXPECT_EQ(HofScreenTabs.SelectedTab, kLevelsTab);
    EXPECT_EQ(HofScreenTabs.LevelsPage, page);
    EXPECT_TRUE(ScreenControls.ScreenButtons[kLevelsTab].selected);
    EXPECT_FALSE(ScreenControls.ScreenButtons[kLevelsTab].disabled) << "it stays in use to turn the pages";
  }
  // Level 1 of the Arcade Game, in the right-hand table's first row.
  const double start = Now_Ms();
  Click(520, 164 + 10);
  EXPECT_GE(Now_Ms() - start, Frames(Replays().one_level, 0) * 25.0) << "the record's replay did not play";
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLevelsTab) << "back at the level records it came from";
  // The local tab takes the selection back.
  Click(70 + 70, tabs_y);
  EXPECT_EQ(HofScreenTabs.SelectedTab, kLocalTab);
  EXPECT_FALSE(ScreenControls.ScreenButtons[kLevelsTab].selected);
}

// ---- The Internet table's verified results -----------------------------------

// A live connection, asked of nothing.
class LiveConnection : public online::ConnectionControl {
 public:
  bool Check_Internet_Connection() override { return true; }
  bool IsOffline() const override { return false; }
};

// The Internet tab against a server on this machine: the table text of
// fifteen rows a mode, hof.json with mode 0's first row verified (replay 12)
// and its third pending, and replay 12 as the test sets it.
class InternetWatchingTest : public HofWatchingTest {
 protected:
  void SetUp() override {
    HofWatchingTest::SetUp();
    online::Set_Connection(std::make_unique<LiveConnection>());
    online::Set_Hof_Server(online::Parse_Server(server.Url()));
    for (int m = 0; m < 2; ++m)
      for (int p = 0; p < 15; ++p)
        table[std::size_t(m)][std::size_t(p)] = {"Net" + std::to_string(m) + "-" + std::to_string(p), 900 - p, 3, 1};
    server.Set("GET", std::string(hof::kTablePath), {200, hof::Write_Table(table), "text/plain"});
    server.Set("GET", std::string(hof::kResultsJsonPath), {200, Proofs_Json(), "application/json"});
    Flags.MenuScreen = false;
    Start_HoF();
  }
  void TearDown() override {
    online::Set_Connection(nullptr);
    online::Set_Hof_Server(online::Parse_Server(online::Default_Server()));
    online::InternetProofs = {};
    HofWatchingTest::TearDown();
  }
  static std::string Proofs_Json() {
    return "{\"modes\":[{\"mode\":0,\"results\":["
           "{\"rank\":1,\"name\":\"Net0-0\",\"score\":900,\"level\":3,\"mode\":0,"
           "\"difficulty\":1,\"state\":\"verified\",\"replay\":\"/brivale/replay/12\"},"
           "{\"rank\":3,\"name\":\"Net0-2\",\"score\":898,\"level\":3,\"mode\":0,"
           "\"difficulty\":1,\"state\":\"pending\"}]}]}";
  }
  void Serve_Replay(int status, const std::vector<std::uint8_t>& bytes) {
    server.Set("GET", "/brivale/replay/12",
               {status, std::string(bytes.begin(), bytes.end()), std::string(hof::kReplayContentType)});
  }
  void Click_Internet_Tab() { Click(227 + 70, 497 + 25); }
  std::string Kept_File() { return Replays_Folder() + "internet-12.brivale-replay"; }

  FakeHofServer server;
  hof::Table table;
};

TEST_F(InternetWatchingTest, AVerifiedRowCarriesTheMarkAndAClickDownloadsAndWatchesItsReplay) {
  // Without proofs (an older server) no row is marked.
  server.Set("GET", std::string(hof::kResultsJsonPath), {404, "not here", "text/plain"});
  Click_Internet_Tab();
  ASSERT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  ASSERT_EQ(OpenDialog, "") << "the table was fetched";
  ASSERT_EQ(online::InternetHallOfFame[0][0].Name, "Net0-0");
  const std::vector<Surface> plain = Rows();
  EXPECT_EQ(server.Requests_To(std::string(hof::kResultsJsonPath)).size(), 1u) << "asked after the table text";

  // With them, the verified row alone carries the local rows' mark.
  server.Set("GET", std::string(hof::kResultsJsonPath), {200, Proofs_Json(), "application/json"});
  Click(70 + 70, 497 + 25);  // the local tab, then the Internet tab again
  Click_Internet_Tab();
  ASSERT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  const std::vector<Surface> marked = Rows();
  EXPECT_NE(Differing(marked[0], plain[0]), 0) << "the verified row has no mark";
  for (int r = 1; r < kHallOfFamePlaces; ++r) EXPECT_EQ(Differing(marked[std::size_t(r)], plain[std::size_t(r)]), 0) << r;
  // The mark is the one a local row with a replay has, in the same place
  // after the name.
  Kept_Path() = File_Of(Replays().one_level);
  HallOfFame[0][0] = {"Net0-0", 3, 900, 1};
  HallOfFame[1][0] = {"Net1-0", 3, 900, 1};
  Hof_Replays.Of_Hof_Place = First_Place_Only;
  Click(70 + 70, 497 + 25);
  const std::vector<Surface> local = Rows();
  EXPECT_EQ(Differing(local[0], marked[0]), 0) << "not the local rows' look";
  Click_Internet_Tab();

  // A click on an unmarked row fetches nothing; on the marked one the
  // replay comes down, is kept, and plays; the Internet table is back.
  Serve_Replay(200, Encode_Replay(Replays().one_level));
  Click(150, 164 + 2 * 19 + 10);
  EXPECT_TRUE(server.Requests_To("/brivale/replay/12").empty());
  const double start = Now_Ms();
  Click(150, 164 + 10);
  EXPECT_EQ(server.Requests_To("/brivale/replay/12").size(), 1u);
  EXPECT_GE(Now_Ms() - start, Frames(Replays().one_level, 0) * 25.0) << "the replay did not play";
  EXPECT_EQ(Read_File(Kept_File()), Encode_Replay(Replays().one_level));
  EXPECT_TRUE(Flags.HofScreen);
  EXPECT_FALSE(Flags.GameScreen);
  EXPECT_EQ(OpenDialog, "");
  EXPECT_EQ(HofScreenTabs.SelectedTab, kInternetTab) << "back at the Internet table it came from";
  EXPECT_EQ(Differing(Rows()[0], marked[0]), 0) << "the table and its mark as they were";
}

TEST_F(InternetWatchingTest, AFailedDownloadOrBytesThatAreNoReplayEndInTheErrorDialogAndNothingPlays) {
  std::vector<std::uint8_t> cut = Encode_Replay(Replays().one_level);
  cut.resize(cut.size() / 2);
  std::vector<std::uint8_t> huge(hof::kMostReplayBody + 1, 7);
  const std::vector<std::uint8_t> whole = Encode_Replay(Replays().one_level);
  struct Case {
    const char* what;
    int status;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {"no longer verified", 404, whole},
      {"a failing server", 500, whole},
      {"cut short", 200, cut},
      {"no replay at all", 200, std::vector<std::uint8_t>(3000, 'x')},
      {"over the limit", 200, huge},
  };
  Click_Internet_Tab();
  ASSERT_EQ(HofScreenTabs.SelectedTab, kInternetTab);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve_Replay(c.status, c.bytes);
    const double start = Now_Ms();
    Click(150, 164 + 10);
    EXPECT_EQ(OpenDialog, "replay error");
    EXPECT_TRUE(Resources.DialogSprites[0].active);
    EXPECT_LT(Now_Ms() - start, Frames(Replays().one_level, 0) * 25.0) << "something played";
    EXPECT_FALSE(File_Exists(Kept_File()));
    EXPECT_TRUE(Flags.HofScreen);
    Dialogs.DialogResult = 2;  // OK
    tmrForm_Buttons_Timer();
    EXPECT_FALSE(Resources.DialogSprites[0].active);
    OpenDialog.clear();
  }
  EXPECT_EQ(server.Requests_To("/brivale/replay/12").size(), std::size(cases));
}

// ---- The state given back ---------------------------------------------------

TEST(KeptGameState, ALevelCutShortInItsRunLeavesTheGameAsItWas) {
  const ReplayFile& replay = Replays().one_level;
  ASSERT_FALSE(replay.levels.empty());
  Reset_App_State();
  Game = {};
  Game.Level = 7;
  Game.Score = 999;
  Options.ShowHints = RulesOptions.ShowHints = true;
  Randomize(77);
  Timing = {};
  Start_Recording(1, "test");
  const std::uint64_t rules = Rules_State_Digest();
  const RandomState random = Rnd_State();
  const auto tap = Input_Tap.At;
  {
    KeptGameState kept;
    HeadlessReplayHost host;
    ReplayRunner runner(replay, host.Hooks());
    ASSERT_TRUE(runner.Start_Level());
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(runner.Step_Frame());
    EXPECT_NE(Rules_State_Digest(), rules);
    EXPECT_FALSE(Options.ShowHints) << "the replay's option plays";
    EXPECT_GT(Timing.WaitDepth, 0) << "the run is still going";
  }
  EXPECT_EQ(Rules_State_Digest(), rules);
  EXPECT_EQ(Game.Level, 7);
  EXPECT_EQ(Game.Score, 999);
  EXPECT_TRUE(Options.ShowHints);
  EXPECT_EQ(Timing.WaitDepth, 0);
  EXPECT_EQ(Input_Tap.At, tap);
  EXPECT_FALSE(Input_Tap.replaying);
  const RandomState now = Rnd_State();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(now.words[i], random.words[i]);
  Stop_Recording();
}

// A replay plays the same whatever the hints option of whoever re-runs it:
// the level's set-up reads the option the game had.
TEST(KeptGameState, AReplayReRunsTheSameWithTheWatchersHintsOptionEitherWay) {
  const ReplayFile& replay = Replays().one_level;
  ASSERT_FALSE(replay.levels.empty());
  for (bool hints : {false, true}) {
    Options.ShowHints = RulesOptions.ShowHints = hints;
    HeadlessReplayHost host;
    ReplayRunner runner(replay, host.Hooks());
    runner.after_frame = [&] { host.Frame_Passed(); };
    EXPECT_TRUE(runner.Run_All() && runner.Check_Result()) << hints << ": " << runner.Difference();
  }
}
}  // namespace
