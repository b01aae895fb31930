// Watching a replay in the real window: the auto-player plays a level and its
// replay is written to a file; `brivale --replay FILE` plays it on the game
// screen with the watching controls in the game buttons' place; the score
// the panel shows (read with the game's own font) rises as the level plays
// and ends at the replay's end score, and the menu follows. A file that is
// not a replay ends in the "replay error" dialog over the menu. The
// screenshots are kept in e2e-shots/ of the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "bot_game.h"
#include "common/conventions.h"
#include "gfx/bmp_file.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
#include "loop/panel.h"
#include "platform/files.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "support/bmp_fixture.h"
#include "e2e_support.h"
#include "x_session.h"

namespace {
constexpr int kScoreFont = 1, kScoreX = 200, kScoreY = 514;
// The score's area up to where the knights panel, drawn over its last
// columns, begins.
constexpr Rect kScoreDigits{199, 514, 108, 23};

// A level the auto-player wins, recorded; its replay.
ReplayFile Recorded_Won_Level(int& end_score) {
  std::string error;
  EXPECT_TRUE(Load_Bot_Game_Data(Build_Folder() + "/bin", error)) << error;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    BotGameSetup setup;
    setup.level = 2;
    setup.mode = 1;  // the Arcade Game: the clock runs on the panel too
    setup.seed = seed;
    setup.record = true;
    const BotGameResult result = Play_Bot_Game(setup);
    const ReplayFile* replay = Current_Replay();
    if (!result.won || !replay || replay->levels.size() != 1) continue;
    ReplayFile copy = *replay;
    Stop_Recording();
    end_score = copy.levels.back().end.score;
    if (end_score > 0) return copy;
  }
  ADD_FAILURE() << "the auto-player won no level 2 in 40 seeds";
  return {};
}

class ReplayWatchE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Game_Fonts();
    ASSERT_TRUE(Load_Bmp_File(Build_Folder() + "/generated/embedded/game.bmp", game_picture));
    ASSERT_TRUE(Load_Bmp_File(Build_Folder() + "/generated/embedded/menu.bmp", menu_picture));
    ASSERT_TRUE(speeds.CreateFromFile(Build_Folder() + "/bin/images/watchspd.bmp", 3, 4, "", kWhite));
  }

  // The score the panel shows, read glyph by glyph in the panel's font over
  // the clean picture; nothing when the area shows no such number.
  std::optional<int> Read_Score(const Surface& shot) {
    std::optional<std::string> text =
        Read_Drawn_Text(shot, game_picture, kScoreDigits, kScoreX, kScoreY, kScoreFont, "0123456789;");
    if (!text || text->empty()) return std::nullopt;
    std::string digits;
    for (char c : *text)
      if (c != ';') digits += c;
    return std::stoi(digits);
  }

  bool Shows_Game_Screen(const Surface& shot) {
    // The wells' frames and the Crystal Cauldron's caption stand as drawn.
    return shot.Width() == 800 && Same_Area(shot, 655, 20, game_picture, 655, 20, 120, 40) &&
           Same_Area(shot, 455, 555, game_picture, 455, 555, 120, 18);
  }

  // The speed control of x`n` (row 0..3) shows its pressed picture.
  bool Speed_Pressed(const Surface& shot, int row) {
    const int x[4] = {600, 643, 687, 730};
    auto none = [](int, int) { return false; };
    return Cell_Match(shot, speeds, row * 3 + 3, x[row], 500, none) > 0.97;
  }

  Surface game_picture, menu_picture;
  cSpriteBitmaps speeds;
};

TEST_F(ReplayWatchE2E, TheLevelPlaysOnTheGameScreenAndEndsWithTheReplaysScore) {
  int end_score = 0;
  const ReplayFile replay = Recorded_Won_Level(end_score);
  ASSERT_FALSE(replay.levels.empty());
  TempFolder home;
  const std::string file = home / "won level.brivale-replay";
  ASSERT_TRUE(Write_File_Atomic(file, Encode_Replay(replay)));
  // Kept beside the screenshots, to be watched by hand.
  std::filesystem::create_directories(Build_Folder() + "/e2e-shots");
  Write_File_Atomic(Build_Folder() + "/e2e-shots/watched.brivale-replay", Encode_Replay(replay));

  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(Build_Folder(), home.Path(), "brivale", {"--replay", file});
  ASSERT_NE(window, 0u);

  auto first = x.Wait_For(window, 40, [&](const Surface& s) { return Shows_Game_Screen(s) && Speed_Pressed(s, 0); });
  ASSERT_TRUE(first) << "the game screen with the watching controls never appeared";
  Save_Shot(*first, "replay_watch_start");
  EXPECT_EQ(Read_Score(*first).value_or(-1), 0);

  // Eight times as fast: the key (the pointer in the window, so the window
  // has the keyboard) and the control that shows it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  x.Move(x.Last_X() + 400, x.Last_Y() + 300);
  x.Run_Xdotool({"key", "8"});
  auto faster = x.Wait_For(window, 5, [&](const Surface& s) { return Speed_Pressed(s, 3) && !Speed_Pressed(s, 0); });
  ASSERT_TRUE(faster) << "x8 never showed chosen";

  // The level plays: the score rises, read from the panel until the menu is
  // back; the last score read is the level's end.
  std::set<int> scores;
  int last = -1;
  bool menu = false, kept_middle = false;
  for (double until = XSession::Now() + 240; XSession::Now() < until && !menu;) {
    auto shot = x.Capture(window);
    if (!shot) continue;
    if (Menu_Mismatches(*shot, menu_picture) < 2000) {
      menu = true;
      Save_Shot(*shot, "replay_watch_menu_after");
      break;
    }
    if (Shows_Game_Screen(*shot)) {
      if (std::optional<int> score = Read_Score(*shot)) {
        if (*score != last) Save_Shot(*shot, "replay_watch_last");
        last = *score;
        scores.insert(*score);
        if (!kept_middle && *score > 0 && *score < end_score) {
          Save_Shot(*shot, "replay_watch_playing");
          kept_middle = true;
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  EXPECT_TRUE(menu) << "the menu did not follow the replay";
  EXPECT_GE(scores.size(), 3u) << "the score did not rise as the level played";
  EXPECT_EQ(last, end_score) << "the panel's last score is not the replay's end score";
  EXPECT_TRUE(x.End_Program(window));
  // Nothing of the player's was written: no saved game, no players.
  EXPECT_FALSE(File_Exists(Data_Folder_In(home) + "/ptable.dat"));
}

TEST_F(ReplayWatchE2E, AFileThatIsNoReplayEndsInTheErrorDialogOverTheMenu) {
  TempFolder home;
  const std::string file = home / "notes.brivale-replay";
  std::ofstream(file) << "these are not the frames of a level\n";
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(Build_Folder(), home.Path(), "brivale", {"--replay", file});
  ASSERT_NE(window, 0u);
  Surface misc;
  ASSERT_TRUE(Load_Bmp_File(Build_Folder() + "/generated/embedded/misc.bmp", misc));
  // The dialog (600 x 220, centred above the middle) says why in one line,
  // over the menu.
  const std::string line = "notes.brivale-replay: not a Brivale replay";
  const int left = 100, top = 170;
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) {
    return Dialog_Corner_At(s, misc, left, top) &&
           Shows_Text(s, line, left + int(Round_Div(600 - Text_Width(line, 4), 2)), top + 95, 4);
  });
  ASSERT_TRUE(shot) << "no error dialog with the reason";
  Save_Shot(*shot, "replay_watch_error");
  // OK takes it away; the menu is there.
  x.Move(x.Last_X() + 400, x.Last_Y() + 100);
  x.Run_Xdotool({"key", "Return"});
  auto menu = x.Wait_For(window, 10, [&](const Surface& s) { return Menu_Mismatches(s, menu_picture) < 2000; });
  EXPECT_TRUE(menu) << "the menu did not come back";
  EXPECT_TRUE(x.End_Program(window));
}
}  // namespace
