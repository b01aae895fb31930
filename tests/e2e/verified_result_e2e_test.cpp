// A result proven by its replay, from the game's window to the server's
// table. The game so far is played by the auto-player without a window, with
// the recorder on, as the game records: an Arcade game on Easy whose first
// level is won, whose second is lost twice by letting the clock run out, and
// whose third try is left with a few seconds on the clock, saved with its
// replay beside it. Then the real program continues it: the auto-player's
// hands pick a piece and throw it into the Cauldron, the clock runs out, the
// last life is lost, the result is entered in the Hall of Fame and uploaded
// with its replay. The real brivale-hofd re-runs the replay in its sandboxed
// worker and marks the result verified; the Internet tab shows the mark.
// Once with an SQLite file, once with a throw-away PostgreSQL cluster.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "bot_game.h"
#include "common/conventions.h"
#include "game/game_state.h"
#include "game/levels.h"
#include "persist/data_folder.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "platform/files.h"
#include "replay/data_digest.h"
#include "replay/replay_file.h"
#include "replay/replay_names.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "e2e_support.h"
#include "support/require.h"
#include "server/hofd_process.h"
#include "server/pg_cluster.h"
#include "x_session.h"

namespace {
constexpr int kMenuArcadeX = 49 + 90, kMenuArcadeY = 176 + 100;
constexpr int kContinueX = 601 + 71, kContinueY = 501 + 26;
constexpr int kGoOnX = 548 + 71, kGoOnY = 492 + 26;
constexpr int kEntryOkX = 160 + 154, kEntryOkY = 100 + 294;
constexpr int kSuccessX = (800 - 460) / 2;
constexpr int kCauldronX = 515, kCauldronY = 536;
constexpr int kHintCloseX = 724, kHintCloseY = 468;  // the Cauldron hint's Close button
constexpr int kMenuHofX = 441 + 94, kMenuHofY = 470 + 26;
constexpr int kInternetX = 227 + 70, kHofButtonY = 497 + 25;
// The Hall of Fame's rows; the Arcade Game's names start at x 456, and a
// row's replay mark stands 7 pixels below the row's top.
constexpr int kFirstRowY = 164, kRowHeight = 19, kArcadeNameX = 456, kMarkDrop = 7;
constexpr int kFramesPerSecond = 40;
constexpr int kLossPauseSeconds = 3;  // from the time running out to the level lost
constexpr std::uint64_t kSeed = 20261215;

struct PreparedGame {
  std::int32_t score = 0;  // the game's score: the first level's points
  int well_x = 0, well_y = 0;  // where a click picks a piece that shows in its well
};

// The player "Arthur" (number 0, selected) and his Arcade game on its last
// life, saved with the replay of the game so far, in `home`'s data folder.
void Prepare_Game_On_Its_Last_Life(const TempFolder& home, PreparedGame& prepared) {
  const std::string bin = Build_Folder() + "/bin";
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  Data_Folders = {};
  Create_Data_Folder_On_First_Use();
  PlayerTable = {};
  PlayerTable.Players[0].Name = "Arthur";
  PlayerTable.Players[0].InUse = 1;
  PlayerTable.Players[0].Selected = 1;
  PlayerTable.PlayerNumber = 0;
  PlayerTable.PlayerId = 424242;
  PlayerName = "Arthur";
  ASSERT_TRUE(Write_File_Atomic(Data_Folder_In(home) + "/ptable.dat", Player_Table_Bytes()));

  std::string error;
  ASSERT_TRUE(Load_Bot_Game_Data(bin, error)) << error;
  Open_Replay_Store(Game_Data_Digest(bin).value_or(0), BRIVALE_VERSION);
  BotGameSetup game;
  game.level = 1;
  game.difficulty = kEasy;
  game.mode = kArcade;
  game.seed = kSeed;
  game.record = true;
  BotGameSetup idle = game;
  idle.idle = true;
  // How many frames a try of level 2 lasts when the clock runs out (the
  // loss's own pause included); the third try is left eight seconds and the
  // pause before its end.
  const std::vector<BotGameResult> measured = Play_Bot_Scripted_Game(game, {game, idle});
  ASSERT_EQ(measured.size(), 2u);
  Stop_Recording();
  BotGameSetup last = idle;
  last.leave_at_frame = measured[1].frames - (kLossPauseSeconds + 8) * kFramesPerSecond;
  const std::vector<BotGameResult> played = Play_Bot_Scripted_Game(game, {game, idle, idle, last});
  ASSERT_EQ(played.size(), 4u);
  ASSERT_TRUE(played[0].won) << "the auto-player did not win the first level";
  EXPECT_FALSE(played[1].won);
  EXPECT_FALSE(played[2].won);
  ASSERT_TRUE(played[3].left) << "the third try of level 2 was not left";
  ASSERT_EQ(Game.Level, 2);
  ASSERT_EQ(Game.Lives, 1);
  ASSERT_GT(Game.Score, 0);
  prepared.score = Game.Score;
  ASSERT_TRUE(Bot_Pick_Point(prepared.well_x, prepared.well_y)) << "no piece shows in the wells";
  Save_Game(true);
  Finish_Replay_Files();
  Close_Replay_Store();
  Stop_Recording();
  ASSERT_TRUE(std::filesystem::exists(Replays_Folder() + In_Progress_Replay_Name(0, kArcade)))
      << "no replay kept beside the saved game";
  Data_Folders = {};
}

std::string Server_Listing(const std::string& db, const std::string& state) {
  return hofd_test::Run_Hofd({"list", "--state", state, "--db", db}).out;
}

class VerifiedResultE2E : public ::testing::TestWithParam<std::string> {
 protected:
  // The database the server keeps: an SQLite file, or a new PostgreSQL database.
  std::string Database() {
    if (GetParam() == "sqlite") return server_folder.Path() + "/hof.sqlite";
    hofd_test::PgCluster& cluster = hofd_test::Cluster();
    if (!cluster.Running()) return {};
    return cluster.New_Database();
  }

  hofd_test::TempFolder server_folder;
  TempFolder home;
  XSession x;
  Window window = 0;
  int left = 0, top = 0;
};
}  // namespace

TEST_P(VerifiedResultE2E, TheLastLevelPlayedInTheWindowIsUploadedWithItsReplayAndVerified) {
  const std::string build = Build_Folder();
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  const Surface misc = Load_Picture(build + "/generated/embedded/misc.bmp");
  const Surface progress = Load_Picture(build + "/generated/embedded/progress.bmp");
  ASSERT_FALSE(menu.Empty() || misc.Empty() || progress.Empty());
  const std::string db = Database();
  if (db.empty()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << hofd_test::Cluster().Error();

  PreparedGame prepared;
  ASSERT_NO_FATAL_FAILURE(Prepare_Game_On_Its_Last_Life(home, prepared));

  hofd_test::HofdProcess server(db, {"--game-data", std::filesystem::absolute(build + "/bin").string(), "--verify-workers", "1"});
  ASSERT_TRUE(server.Running()) << server.Log();
  setenv("BRIVALE_HOF_SERVER", ("http://127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
  // Another player's better Arcade result, sent by the game's own client code
  // without a replay: first on the server's table, never verified, and not
  // in Arthur's own list, so the two tabs cannot be taken for each other.
  const std::string sent = Run_Sim("hof upload Morgana 90000 1 20 2 4711 815\n", "e2e-verified-" + GetParam());
  ASSERT_NE(sent.find("upload ok"), std::string::npos) << sent << server.Log();

  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  window = x.Launch_Windowed(build, home.Path());
  ASSERT_NE(window, 0u);
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) { return Shows_Whole(s, menu); });
  ASSERT_TRUE(shot) << "the menu never appeared";
  left = x.Last_X(), top = x.Last_Y();
  auto click = [&](int px, int py, int button = 1) { x.Click(left + px, top + py, button); };

  // Arcade Game -> "Welcome back" -> Continue: the level goes on where it was left.
  click(kMenuArcadeX, kMenuArcadeY);
  shot = x.Wait_For(window, 20, [&](const Surface& s) { return Shows_Whole(s, progress) && Shows_Piece(s, misc, kContinueHeader); });
  ASSERT_TRUE(shot) << "the continue question never appeared";
  click(kContinueX, kContinueY);
  shot = x.Wait_For(window, 20, [&](const Surface& s) { return !Shows_Whole(s, progress); });
  ASSERT_TRUE(shot) << "the level never opened";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the curtain opens

  // The auto-player's hands: a piece that shows in a well, into the Cauldron.
  click(prepared.well_x, prepared.well_y);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x.Move(left + kCauldronX, top + kCauldronY);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  click(kCauldronX, kCauldronY);
  // The first piece thrown away brings the Cauldron's hint (hints are on, as
  // a new player has them): its Close button lets the level go on.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  if (auto played = x.Capture(window)) Save_Shot(*played, "verified_level_played");
  click(kHintCloseX, kHintCloseY);

  // The clock runs out: the last life is lost, the game-over map, Go On, the entry, OK.
  shot = x.Wait_For(window, 40, [&](const Surface& s) { return Shows_Whole(s, progress) && Shows_Piece(s, misc, kGameOverHeader); });
  if (!shot) {
    if (auto last = x.Capture(window)) Save_Shot(*last, "verified_no_game_over");
    FAIL() << "the game-over map never appeared (e2e-shots/verified_no_game_over)";
  }
  click(kGoOnX, kGoOnY);
  shot = x.Wait_For(window, 20, [&](const Surface& s) { return Dialog_Corner_At(s, misc, 160, 100); });
  ASSERT_TRUE(shot) << "the Hall of Fame entry never appeared";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  click(kEntryOkX, kEntryOkY);  // the upload box is checked by default
  shot = x.Wait_For(window, 30, [&](const Surface& s) {
    for (int y0 = 80; y0 <= 220; ++y0)
      if (Dialog_Corner_At(s, misc, kSuccessX, y0)) return true;
    return false;
  });
  ASSERT_TRUE(shot) << "\"hof success\" never appeared\n" << server.Log();
  Save_Shot(*shot, "verified_hof_success");
  x.Run_Xdotool({"key", "Return"});

  // The server re-runs the replay: the result turns verified.
  std::string verified;
  for (double until = XSession::Now() + 60; XSession::Now() < until;) {
    verified = Server_Listing(db, "verified");
    if (verified.find("Arthur") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ASSERT_NE(verified.find("Arthur"), std::string::npos)
      << "the result was not verified\n" << Server_Listing(db, "rejected") << Server_Listing(db, "pending") << server.Log();
  EXPECT_NE(verified.find("\t" + std::to_string(prepared.score) + "\t"), std::string::npos) << verified;

  // Back to the menu, the Hall of Fame, its Internet tab: Morgana's unproven
  // result first and unmarked, Arthur's further down (below the server's
  // default results) and marked as a result with a replay to watch.
  shot = x.Wait_For(window, 30, [&](const Surface& s) { return Shows_Whole(s, progress) && Shows_Piece(s, misc, kContinueHeader); });
  ASSERT_TRUE(shot) << "the map did not come back after the upload";
  x.Run_Xdotool({"key", "Escape"});
  shot = x.Wait_For(window, 20, [&](const Surface& s) { return Shows_Whole(s, menu); });
  ASSERT_TRUE(shot) << "the menu did not come back";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  click(kMenuHofX, kMenuHofY);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  click(kInternetX, kHofButtonY);
  Load_Game_Fonts();
  cSpriteBitmaps marks;
  ASSERT_TRUE(marks.CreateFromFile(build + "/bin/images/replaymk.bmp", 2, 1, "", kMagenta));
  const auto no_skip = [](int, int) { return false; };
  // The mark stands after the name and its difficulty ball.
  auto marked_at = [&](const Surface& s, const std::string& name, int row) {
    const int y = kFirstRowY + kRowHeight * row;
    const int after_name = kArcadeNameX + Text_Width(name, 4);
    for (int mx = after_name; mx < after_name + 40; ++mx)
      if (Cell_Match(s, marks, 1, mx, y + kMarkDrop, no_skip) > 0.95) return true;
    return false;
  };
  auto marked_row = [&](const Surface& s) {
    if (!Shows_Text(s, "Morgana", kArcadeNameX, kFirstRowY, 4) || marked_at(s, "Morgana", 0)) return false;
    for (int row = 1; row < 15; ++row)
      if (Shows_Text(s, "Arthur", kArcadeNameX, kFirstRowY + kRowHeight * row, 4)) return marked_at(s, "Arthur", row);
    return false;
  };
  shot = x.Wait_For(window, 20, marked_row);
  if (!shot) {
    if (auto last = x.Capture(window)) Save_Shot(*last, "verified_internet_tab_missing");
    FAIL() << "Arthur's verified result is not marked on the Internet tab (e2e-shots/verified_internet_tab_missing)\n"
           << server.Log();
  }
  Save_Shot(*shot, "verified_internet_tab");
  const Surface internet_tab = *shot;

  // A click on Arthur's row brings his replay down from the server and plays
  // it: the level's board replaces the list; Esc ends the watching and the
  // Internet table is back as it was.
  int arthur_row = 1;
  while (arthur_row < 15 && !Shows_Text(internet_tab, "Arthur", kArcadeNameX, kFirstRowY + kRowHeight * arthur_row, 4))
    ++arthur_row;
  click(kArcadeNameX + 20, kFirstRowY + kRowHeight * arthur_row + 10);
  const Surface game_screen = Load_Picture(build + "/generated/embedded/game.bmp");
  ASSERT_FALSE(game_screen.Empty());
  // The game screen's "Crystal Wells" heading, over the wells.
  shot = x.Wait_For(window, 30, [&](const Surface& s) { return Differing(s, game_screen, 655, 22, 110, 36) < 40; });
  ASSERT_TRUE(shot) << "the replay did not start\n" << server.Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  if (auto watching = x.Capture(window)) Save_Shot(*watching, "verified_watching");
  EXPECT_NE(server.Log().find("\"GET\" \"/brivale/replay/"), std::string::npos) << server.Log();
  x.Run_Xdotool({"key", "Escape"});
  shot = x.Wait_For(window, 20, marked_row);
  EXPECT_TRUE(shot) << "the Internet table did not come back after watching";

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, VerifiedResultE2E, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });
