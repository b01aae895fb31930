// The progress map in the real program. A player with a saved Adventure game
// starts from the menu, the progress map asks "Welcome back" and Continue
// resumes the saved level. The saved level is one the rules end at once:
// no knight left on the map (won: "Play Next Level?") or no piece left in the
// wells (lost: "Try Again?"). The screenshots are written to e2e-shots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/level_setup.h"
#include "game/piece_file.h"
#include "game/wells.h"
#include "platform/files.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "e2e_support.h"
#include "server/fake_listener.h"
#include "server/hofd_process.h"
#include "x_session.h"

namespace {
// The player "Arthur" (number 0, selected).
void Write_Player(const TempFolder& home) {
  std::string data = Data_Folder_In(home);
  std::filesystem::create_directories(data);
  PlayerTable = {};
  PlayerTable.Players[0].Name = "Arthur";
  PlayerTable.Players[0].InUse = 1;
  PlayerTable.Players[0].Selected = 1;
  ASSERT_TRUE(Write_File_Atomic(data + "/ptable.dat", Player_Table_Bytes()));
}

// The player with a saved Adventure game at level 3 that `prepare` has changed.
void Write_Player_And_Saved_Game(const TempFolder& home, void (*prepare)()) {
  Write_Player(home);
  std::string data = Data_Folder_In(home);
  std::string bin = Build_Folder() + "/bin";
  Load_Pieces(bin + "/pieces1.dat", bin + "/pieces2.dat");
  Load_Levels(bin + "/levels.dat");
  Randomize(7);
  Game = {};
  Game.GameMode = kAdventure;
  Game.Level = 3;
  Game.Lives = 3;
  Reset_Level();
  prepare();
  ASSERT_TRUE(Write_File_Atomic(data + "/0puzzle.dat", Saved_Game_Bytes(true)));
}

void No_Knights() {
  for (int k = 1; k <= kCellCount; ++k) Board[k].Knights = 0;
}

void No_Pieces() {
  for (int w = 1; w <= kWellCount; ++w) {
    Wells[std::size_t(w)].Shape = 0;
    WellStock[std::size_t(w)] = 0;
  }
}

// The last life lost on level 20 with a score worth a place in the Hall of
// Fame (and one the server takes for a game that far on).
void Last_Life_Lost_With_A_High_Score() {
  Game.Level = 20;
  Reset_Level();
  No_Pieces();
  Game.Lives = 1;
  Game.Score = 60000;
}

// The program in its own home, from its menu on.
class ProgressE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = Load_Picture(build + "/generated/embedded/menu.bmp");
    misc = Load_Picture(build + "/generated/embedded/misc.bmp");
    progress = Load_Picture(build + "/generated/embedded/progress.bmp");
    story = Load_Picture(build + "/generated/embedded/story.bmp");
    ASSERT_FALSE(menu.Empty() || misc.Empty() || progress.Empty() || story.Empty());
  }
  void Open_Menu() {
    ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
    window = x.Launch_Windowed(build, home.Path());
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Wait_Whole(menu, 30)) << "the menu never appeared";
    left = x.Last_X(), top = x.Last_Y();
  }
  // Waits until the window shows the picture from edge to edge (the opening
  // curtain is over) and, when given, the piece of the misc picture.
  std::optional<Surface> Wait_Whole(const Surface& picture, double seconds, const MiscPiece* piece = nullptr) {
    return x.Wait_For(window, seconds, [&](const Surface& s) {
      return Shows_Whole(s, picture) && (!piece || Shows_Piece(s, misc, *piece));
    });
  }
  void Click(int px, int py) { x.Click(left + px, top + py, 1); }
  // Pixels of an area of the shot that differ from the plain progress picture.
  int Changed(const Surface& shot, int x0, int y0, int width, int height) const {
    return Differing(shot, progress, x0, y0, width, height);
  }
  // Continue -> the game-over map -> Go On -> the Hall of Fame entry -> OK.
  void Enter_The_Game_Over_Result() {
    Open_Menu();
    Click(571 + 90, 176 + 100);
    ASSERT_TRUE(Wait_Whole(progress, 20, &kContinueHeader)) << "the continue question never appeared";
    Click(601 + 71, 501 + 26);
    auto shot = Wait_Whole(progress, 40, &kGameOverHeader);
    ASSERT_TRUE(shot) << "the game-over map never appeared";
    Save_Shot(*shot, "progress_game_over");
    Click(548 + 71, 492 + 26);
    // The entry dialog (480 x 360 at 160, 100): its corner piece.
    shot = x.Wait_For(window, 20, [&](const Surface& s) { return Dialog_Corner_At(s, misc, 160, 100); });
    ASSERT_TRUE(shot) << "the Hall of Fame entry never appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    shot = x.Capture(window);
    ASSERT_TRUE(shot);
    Save_Shot(*shot, "progress_hof_entry");
    Click(160 + 154, 100 + 294);  // OK, with the upload box checked
  }
  // A dialog centred across (its corner piece at x), at any height; its top
  // in *y when asked.
  bool Dialog_At_X(const Surface& s, int x0, int* y = nullptr) {
    for (int y0 = 80; y0 <= 220; ++y0)
      if (Dialog_Corner_At(s, misc, x0, y0)) {
        if (y) *y = y0;
        return true;
      }
    return false;
  }
  static constexpr int kSuccessX = (800 - 460) / 2, kErrorX = (800 - 600) / 2;
  // Back to the map, which offers to go on with the game (from its level,
  // with a fresh score); then the program is closed.
  void Expect_Continue_Then_Close() {
    auto shot = Wait_Whole(progress, 30, &kContinueHeader);
    ASSERT_TRUE(shot) << "the continue question did not follow the upload";
    Save_Shot(*shot, "progress_after_entry");
    Close();
  }
  // The server lists Arthur's 60000.
  static void Expect_Stored(const std::string& db) {
    hofd_test::HofdRun list = hofd_test::Run_Hofd({"list", "--db", db});
    EXPECT_NE(list.out.find("60000"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("Arthur"), std::string::npos) << list.out;
  }
  void Close() {
    x.Request_Close(window);
    auto status = x.Wait_Exit(20);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
  }
  // Menu -> Adventure Game -> "Welcome back" -> Continue -> the saved level
  // ends -> the progress map with `expected` as its header.
  void Continue_Saved_Level(void (*prepare)(), const MiscPiece& expected, const std::string& shot_name) {
    Write_Player_And_Saved_Game(home, prepare);
    Open_Menu();
    Click(571 + 90, 176 + 100);  // the Adventure Game button finds the saved game
    auto shot = Wait_Whole(progress, 20, &kContinueHeader);
    ASSERT_TRUE(shot) << "the continue question never appeared";
    Save_Shot(*shot, shot_name + "_continue");

    Click(601 + 71, 501 + 26);  // Continue: level 3 ends at once and hands over to the map
    shot = Wait_Whole(progress, 40, &expected);
    ASSERT_TRUE(shot) << "the progress map never came back";
    Save_Shot(*shot, shot_name);
    // Two buttons stand at (520, 495) and (629, 495) over the plain map, and
    // the question is written above them.
    EXPECT_GT(Changed(*shot, 520 + 11, 495 + 11, 97 - 25, 53 - 25), 200);
    EXPECT_GT(Changed(*shot, 629 + 11, 495 + 11, 97 - 25, 53 - 25), 200);
    EXPECT_GT(Changed(*shot, 520, 455, 200, 25), 100);
    Close();
  }

  const std::string build = Build_Folder();
  TempFolder home;
  Surface menu, misc, progress, story;
  XSession x;
  Window window = 0;
  int left = 0, top = 0;
};
}  // namespace

TEST_F(ProgressE2E, AWonLevelLeadsToPlayNextLevel) {
  Continue_Saved_Level(No_Knights, kLevelWonHeader, "progress_won");
}

TEST_F(ProgressE2E, ALostLevelLeadsToTryAgain) {
  Continue_Saved_Level(No_Pieces, kRetryHeader, "progress_retry");
}

// Without a saved game the story comes first; "start playing" begins a new
// game, whose map offers the difficulty. Hard is chosen, and the game saved as
// level 1 starts says so.
TEST_F(ProgressE2E, ANewGameStartsWithTheCheckedDifficulty) {
  Write_Player(home);
  Open_Menu();
  Click(571 + 90, 176 + 100);
  ASSERT_TRUE(Wait_Whole(story, 20)) << "the story never appeared";
  Click(330 + 71, 494 + 26);
  auto shot = Wait_Whole(progress, 20, &kNewGameHeader);
  ASSERT_TRUE(shot) << "the difficulty choice never appeared";
  // A checked box, plain or under the pointer.
  auto box_checked = [&](const Surface& s, int box_x) {
    return Same_Area(s, box_x, 467, misc, 536, 208, 31, 31) || Same_Area(s, box_x, 467, misc, 536, 240, 31, 31);
  };
  EXPECT_TRUE(box_checked(*shot, 577)) << "Normal";
  EXPECT_FALSE(box_checked(*shot, 674));

  Click(706 + 20, 468 + 8);  // the label "Hard"
  shot = x.Wait_For(window, 10, [&](const Surface& s) { return box_checked(s, 674); });
  ASSERT_TRUE(shot) << "Hard was not checked";
  Save_Shot(*shot, "progress_new_game");
  Click(548 + 71, 501 + 26);  // start
  std::string saved = Data_Folder_In(home) + "/0puzzle.dat";
  for (double until = XSession::Now() + 30; !std::filesystem::exists(saved) && XSession::Now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto bytes = Read_File(saved);
  ASSERT_TRUE(bytes) << "no game was saved";
  Game = {};
  Load_Saved_Game_Bytes(*bytes);
  EXPECT_EQ(Game.Difficulty, kHard);
  EXPECT_EQ(Game.Level, 1);
  EXPECT_EQ(Game.Lives, 3);
  Close();
}

// Esc stands for the Menu button: on the story, and on the map that offers
// the difficulty of a new game.
TEST_F(ProgressE2E, EscOnTheStoryAndOnTheMapGoesBackToTheMenu) {
  Write_Player(home);
  Open_Menu();
  Click(571 + 90, 176 + 100);
  ASSERT_TRUE(Wait_Whole(story, 20)) << "the story never appeared";
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  ASSERT_TRUE(Wait_Whole(menu, 20)) << "Esc on the story did not go back to the menu";

  Click(571 + 90, 176 + 100);
  ASSERT_TRUE(Wait_Whole(story, 20)) << "the story never appeared again";
  Click(330 + 71, 494 + 26);
  ASSERT_TRUE(Wait_Whole(progress, 20, &kNewGameHeader)) << "the difficulty choice never appeared";
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  auto shot = Wait_Whole(menu, 20);
  EXPECT_TRUE(shot) << "Esc on the map did not go back to the menu";
  if (shot) Save_Shot(*shot, "progress_escape_menu");
  EXPECT_FALSE(std::filesystem::exists(Data_Folder_In(home) + "/0puzzle.dat")) << "no game was started";
  Close();
}

// The last life lost: the map says the game is over, its button opens the
// Hall of Fame entry with the player's name offered; OK enters the result,
// the map asks whether to go on, and hof.dat holds the result at the top of
// the Adventure table (no hof.dat stood there before: the table was empty).
TEST_F(ProgressE2E, AGameOverWithAHighScoreIsEnteredInTheHallOfFameAndUploaded) {
  // A real Hall of Fame server on a loopback port for the upload box, which
  // is checked by default.
  hofd_test::TempFolder server_folder;
  hofd_test::HofdProcess server(server_folder.Path() + "/hof.sqlite");
  ASSERT_TRUE(server.Running()) << server.Log();
  setenv("BRIVALE_HOF_SERVER", ("http://127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);

  Write_Player_And_Saved_Game(home, Last_Life_Lost_With_A_High_Score);
  ASSERT_NO_FATAL_FAILURE(Enter_The_Game_Over_Result());
  auto shot = x.Wait_For(window, 20, [&](const Surface& s) { return Dialog_At_X(s, kSuccessX); });
  ASSERT_TRUE(shot) << "\"hof success\" never appeared\n" << server.Log();
  Save_Shot(*shot, "progress_hof_success");
  x.Run_Xdotool({"key", "Return"});
  ASSERT_NO_FATAL_FAILURE(Expect_Continue_Then_Close());

  auto bytes = Read_File(Data_Folder_In(home) + "/hof.dat");
  ASSERT_TRUE(bytes) << "hof.dat was not written";
  HallOfFame = {};
  Load_Hall_Of_Fame_Bytes(*bytes);
  const HallOfFameEntry& top = HallOfFame[kAdventure][0];
  EXPECT_EQ(top.Name, "Arthur");
  EXPECT_EQ(top.Score, 60000);
  EXPECT_EQ(top.Level, 20);
  Expect_Stored(server_folder.Path() + "/hof.sqlite");
}

TEST_F(ProgressE2E, AnUploadToAStoppedServerFailsAndIsRetriedOnceTheServerIsBack) {
  hofd_test::TempFolder server_folder;
  const std::string db = server_folder.Path() + "/hof.sqlite";
  auto first = std::make_unique<hofd_test::HofdProcess>(db);
  ASSERT_TRUE(first->Running()) << first->Log();
  const int port = first->Port();
  first->Stop();
  setenv("BRIVALE_HOF_SERVER", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);

  Write_Player_And_Saved_Game(home, Last_Life_Lost_With_A_High_Score);
  ASSERT_NO_FATAL_FAILURE(Enter_The_Game_Over_Result());
  const double sent = XSession::Now();
  int error_y = 0;
  auto shot = x.Wait_For(window, 20, [&](const Surface& s) { return Dialog_At_X(s, kErrorX, &error_y); });
  ASSERT_TRUE(shot) << "\"hof error\" never appeared";
  EXPECT_GE(XSession::Now() - sent, 1.5) << "the connecting notice stays at least 1.5 s";
  Save_Shot(*shot, "progress_hof_error");

  // The server comes back on the same port; Retry (the first of the row of
  // two 139-pixel buttons with a gap of 30, 80 above the dialog's bottom).
  hofd_test::HofdProcess second(db, {"--listen", "127.0.0.1:" + std::to_string(port)});
  ASSERT_TRUE(second.Running()) << second.Log();
  Click(kErrorX + 146 + 69, error_y + 330 - 80 + 25);
  shot = x.Wait_For(window, 20, [&](const Surface& s) { return Dialog_At_X(s, kSuccessX); });
  ASSERT_TRUE(shot) << "the retry did not end in \"hof success\"\n" << second.Log();
  x.Run_Xdotool({"key", "Return"});
  ASSERT_NO_FATAL_FAILURE(Expect_Continue_Then_Close());
  Expect_Stored(db);
}

TEST_F(ProgressE2E, ASilentServerEndsInHofErrorWithinTheLimitAndACloseRequestEndsTheGameMeanwhile) {
  hofd_test::FakeListener silent(hofd_test::FakeListener::Kind::Silent);
  setenv("BRIVALE_HOF_SERVER", ("http://127.0.0.1:" + std::to_string(silent.Port())).c_str(), 1);
  Write_Player_And_Saved_Game(home, Last_Life_Lost_With_A_High_Score);
  ASSERT_NO_FATAL_FAILURE(Enter_The_Game_Over_Result());
  const double sent = XSession::Now();
  int error_y = 0;
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) { return Dialog_At_X(s, kErrorX, &error_y); });
  ASSERT_TRUE(shot) << "\"hof error\" never appeared";
  const double waited = XSession::Now() - sent;
  EXPECT_GE(waited, 9.5) << "the exchange gives a silent server its 10 s";
  EXPECT_LE(waited, 14.0) << "the exchange ends at its limit";
  EXPECT_GE(silent.Accepted(), 1);

  // Retry: the same silence again, and a close request in the middle of it
  // ends the game long before the limit.
  Click(kErrorX + 146 + 69, error_y + 330 - 80 + 25);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double asked = XSession::Now();
  x.Request_Close(window);
  auto status = x.Wait_Exit(8);
  ASSERT_TRUE(status) << "the program did not end during the exchange";
  EXPECT_EQ(*status, 0);
  EXPECT_LE(XSession::Now() - asked, 6.0);
  EXPECT_GE(silent.Accepted(), 2) << "the retry did not reach the listener";
}
