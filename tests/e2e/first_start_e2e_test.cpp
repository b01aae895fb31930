// A first start of the real program, from an empty data folder to a deleted
// player: the Adventure button asks for the first player, the name is typed,
// the story and the difficulty choice follow, level 1 shows its help bubbles
// (each closed by its button), a crystal is laid and the game is left with
// "leave game?". The menu then names the player, the same button offers to
// continue, and the level comes back exactly as it was left. An Arcade game
// is begun and left the same way; deleting the player leaves both saved
// games absent. Key screenshots are written to e2e-shots/.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "e2e_support.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/levels.h"
#include "platform/files.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "x_session.h"

namespace {
// Menu buttons (centres).
constexpr int kAdventureX = 571 + 90, kAdventureY = 176 + 100;
constexpr int kArcadeX = 49 + 90, kArcadeY = 176 + 100;
constexpr int kSelectPlayerX = 399, kSelectPlayerY = 368;
// The story's start button and the progress map's start and continue buttons.
constexpr int kStoryStartX = 330 + 71, kStoryStartY = 494 + 26;
constexpr int kProgressStartX = 548 + 71, kProgressStartY = 501 + 26;
constexpr int kContinueX = 601 + 71, kContinueY = 501 + 26;
// The game screen's leave button, and "leave game?" with its leave button.
constexpr int kLeaveX = 600 + 43, kLeaveY = 500 + 18;
constexpr int kLeaveDialogX = 180, kLeaveDialogY = 155;
constexpr int kLeaveYesX = kLeaveDialogX + 134, kLeaveYesY = kLeaveDialogY + 184;
// "select player" with its delete and cancel buttons, "delete player" with
// its yes button, and the first player's name dialog.
// (A centred dialog stands 20 pixels above the middle.)
constexpr int kSelectDialogX = 165, kSelectDialogY = 55;
constexpr int kDeleteX = kSelectDialogX + 349, kDeleteY = kSelectDialogY + 269;
constexpr int kCancelX = kSelectDialogX + 349, kCancelY = kSelectDialogY + 339;
constexpr int kDeleteDialogX = 210, kDeleteDialogY = 165;
constexpr int kDeleteYesX = kDeleteDialogX + 114, kDeleteYesY = kDeleteDialogY + 164;
constexpr int kNameDialogX = 210, kNameDialogY = 150;
constexpr const char* kPlayer = "Zed";  // the name typed for the first player

// The first three help bubbles of level 1 stand at these places; the close
// button of a bubble at (x, y) is at (x + 243, y + 69), 62 x 29.
constexpr int kFirstBubbles[][2] = {{120, 115}, {335, 230}, {270, 35}};
constexpr int kCloseOffsetX = 243, kCloseOffsetY = 69, kCloseWidth = 62, kCloseHeight = 29;

// The crystal of well 4, and an empty cell of level 1 to lay it on.
constexpr int kWell4X = 716, kWell4Y = 451;
constexpr int kTargetCell = 103;
// Where the pointer rests while the level is looked at (the pointer shows in
// the screenshots).
constexpr int kRestX = 700, kRestY = 590;
// The game buttons, lit under the pointer, are left out of the comparisons.
constexpr Rect kGameButtons{595, 495, 185, 80};

class FirstStartE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, picture] : {std::pair{"menu", &menu}, {"misc", &misc}, {"progress", &progress},
                                 {"story", &story}, {"game", &game}}) {
      *picture = Load_Picture(build + "/generated/embedded/" + name + ".bmp");
      ASSERT_FALSE(picture->Empty()) << name;
    }
    Load_Levels(build + "/bin/levels.dat");
    ASSERT_EQ(Levels[1].ContentLayer[kTargetCell], kEmptyHex) << "level 1 changed: the test lays on this cell";
    Game.Level = 1;
    Place_Cells();
    cell_x = Board[kTargetCell].X, cell_y = Board[kTargetCell].Y;
  }

  void Click(int px, int py) { x.Click(left + px, top + py, 1); }
  void Move(int px, int py) { x.Move(left + px, top + py); }

  // Waits until the window shows the picture from edge to edge and, when
  // given, the piece of the misc picture.
  std::optional<Surface> Wait_Whole(const Surface& picture, double seconds, const MiscPiece* piece = nullptr) {
    return x.Wait_For(window, seconds, [&](const Surface& s) {
      return Shows_Whole(s, picture) && (!piece || Shows_Piece(s, misc, *piece));
    });
  }

  // The menu naming the player under "Welcome" (no player: "").
  std::optional<Surface> Wait_Menu(const std::string& name) {
    const Surface greeting = Menu_Greeting(menu, name);
    return x.Wait_For(window, 30, [&](const Surface& s) {
      if (s.Width() != 800 || s.At(5, 5) != menu.At(5, 5) || s.At(794, 594) != menu.At(794, 594) ||
          s.At(400, 20) != menu.At(400, 20) || s.At(10, 590) != menu.At(10, 590))
        return false;
      return Shows_Greeting(s, greeting);
    });
  }

  // Waits until the dialog whose top-left corner is at (x, y) has opened:
  // its corner piece shows and the window stands still.
  std::optional<Surface> Wait_Dialog(int dx, int dy, double seconds = 20) {
    auto corner = [&](const Surface& s) { return Dialog_Corner_At(s, misc, dx, dy); };
    if (!x.Wait_For(window, seconds, corner)) return std::nullopt;
    std::optional<Surface> last;
    return x.Wait_For(window, 10, [&](const Surface& s) {
      bool still = last && Differing(s, *last, 0, 0, 800, 600) == 0;
      last = s;
      if (!still) std::this_thread::sleep_for(std::chrono::milliseconds(150));
      return still && corner(s);
    });
  }

  bool Close_Button_At(const Surface& s, int cx, int cy) const {
    // Plain, or lit under the pointer.
    return Same_Area(s, cx, cy, misc, 383, 667, kCloseWidth, kCloseHeight) ||
           Same_Area(s, cx, cy, misc, 445, 667, kCloseWidth, kCloseHeight);
  }

  // Level 1 starts with three help bubbles, one after the other; each is
  // closed by its own button. Returns false when one does not show.
  bool Close_First_Bubbles(const std::string& shot_name) {
    for (auto [bx, by] : kFirstBubbles) {
      const int cx = bx + kCloseOffsetX, cy = by + kCloseOffsetY;
      auto shot = x.Wait_For(window, 30, [&](const Surface& s) { return Close_Button_At(s, cx, cy); });
      if (!shot) {
        if (auto last = x.Capture(window)) Save_Shot(*last, shot_name + "_missing");
        ADD_FAILURE() << "no help bubble at (" << bx << ", " << by << "); e2e-shots/" << shot_name << "_missing";
        return false;
      }
      if (bx == kFirstBubbles[0][0]) Save_Shot(*shot, shot_name);
      if (!Close_Bubble(cx, cy, *shot)) {
        ADD_FAILURE() << "the bubble at (" << bx << ", " << by << ") did not close";
        return false;
      }
    }
    return true;
  }

  // Clicks the close button at (cx, cy) of the bubble `with_bubble` shows and
  // waits until the map is back beside the button. The pointer then rests
  // away from the map (it shows in the screenshots and would hide the
  // button). A click the X server lost under load is given once more, and
  // the log says so.
  bool Close_Bubble(int cx, int cy, const Surface& with_bubble) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
      if (attempt > 1) std::printf("the close button at (%d, %d) is clicked again\n", cx, cy);
      Click(cx + kCloseWidth / 2, cy + kCloseHeight / 2);
      Move(kRestX, kRestY);
      if (x.Wait_For(window, 5, [&](const Surface& s) {
            return Differing(s, with_bubble, cx - 220, cy, 200, kCloseHeight) > 200 * kCloseHeight / 2;
          }))
        return true;
    }
    return false;
  }

  // The close button of a help bubble anywhere over the map, or nothing.
  std::optional<std::pair<int, int>> Find_Close_Button(const Surface& s) const {
    for (int cy = 0; cy + kCloseHeight <= 490; ++cy)
      for (int cx = 0; cx + kCloseWidth <= 650; ++cx)
        if (Close_Button_At(s, cx, cy)) return std::pair{cx, cy};
    return std::nullopt;
  }

  // Items appear on laid crystals at random moments, and with them their help
  // bubble: one that is up is closed.
  void Close_Any_Bubble() {
    auto shot = x.Capture(window);
    if (!shot) return;
    auto close = Find_Close_Button(*shot);
    if (!close) return;
    Close_Bubble(close->first, close->second, *shot);
  }

  // From the menu: a mode's button with no saved game leads to the story, its
  // start to the difficulty choice, and start again to level 1 with its
  // bubbles, which are closed.
  void Begin_New_Game(int button_x, int button_y, const std::string& shot_name) {
    Click(button_x, button_y);
    ASSERT_TRUE(Wait_Whole(story, 20)) << "the story never appeared";
    Click(kStoryStartX, kStoryStartY);
    ASSERT_TRUE(Wait_Whole(progress, 20, &kNewGameHeader)) << "the difficulty choice never appeared";
    Click(kProgressStartX, kProgressStartY);
    ASSERT_TRUE(Close_First_Bubbles(shot_name));
  }

  // "leave game?" answered with leave: the menu comes back naming the player.
  // (A bubble that came up meanwhile takes the click: it is closed and the
  // leave button pressed again.)
  void Leave_Game() {
    bool asked = false;
    for (int attempt = 0; attempt < 4 && !asked; ++attempt) {
      Close_Any_Bubble();
      Click(kLeaveX, kLeaveY);
      asked = Wait_Dialog(kLeaveDialogX, kLeaveDialogY, 8).has_value();
    }
    ASSERT_TRUE(asked) << "\"leave game?\" never appeared";
    Click(kLeaveYesX, kLeaveYesY);
    ASSERT_TRUE(Wait_Menu(kPlayer)) << "the menu naming the player never came back";
  }

  // The saved game of player 0 in a mode, as read back.
  void Read_Saved_Game(std::int32_t mode) {
    auto bytes = Read_File(Saved_Game_Path_In(mode));
    ASSERT_TRUE(bytes) << "no saved game file";
    Game = {};
    Board = {};
    Load_Saved_Game_Bytes(*bytes);
  }
  std::string Saved_Game_Path_In(std::int32_t mode) const {
    return Data_Folder_In(home) + (mode == kAdventure ? "/0puzzle.dat" : "/0timed.dat");
  }

  // The level a moment after the last action (the wells have filled), the
  // pointer away from the map and no help bubble up (the wells show dimmed
  // under a bubble).
  std::optional<Surface> Level_Now() {
    for (int attempt = 0; attempt < 4; ++attempt) {
      Close_Any_Bubble();
      Move(kRestX, kRestY);
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      auto shot = x.Capture(window);
      if (!shot || shot->At(790, 10) != game.At(790, 10)) return std::nullopt;
      if (!Find_Close_Button(*shot)) return shot;
    }
    return std::nullopt;
  }

  // The window shows the level as `earlier` showed it: every pixel alike but
  // those of the game buttons (lit under the pointer) and of the laid crystal
  // (an item may have come to lie on it).
  bool Same_Level(const Surface& now, const Surface& earlier) const {
    const Rect skipped[] = {kGameButtons, {cell_x, cell_y, 40, 34}};
    for (int y = 0; y < 600; ++y)
      for (int px = 0; px < 800; ++px) {
        bool skip = false;
        for (const Rect& r : skipped) skip |= px >= r.x && px < r.Right() && y >= r.y && y < r.Bottom();
        if (!skip && now.At(px, y) != earlier.At(px, y)) return false;
      }
    return true;
  }

  const std::string build = Build_Folder();
  TempFolder home;
  Surface menu, misc, progress, story, game;
  XSession x;
  Window window = 0;
  int left = 0, top = 0;
  int cell_x = 0, cell_y = 0;  // the target cell's picture on the screen
};
}  // namespace

TEST_F(FirstStartE2E, FromAnEmptyFolderThroughALevelAndBackThenThePlayerIsDeleted) {
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  // The hints are on: nothing in the settings names them.
  window = x.Launch_Windowed(build, home.Path());
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Wait_Menu("")) << "the menu never appeared";
  left = x.Last_X(), top = x.Last_Y();

  // The first player: asked for by the Adventure button, named, and the story follows.
  Click(kAdventureX, kAdventureY);
  ASSERT_TRUE(Wait_Dialog(kNameDialogX, kNameDialogY)) << "no player was asked for";
  ASSERT_TRUE(x.Run_Xdotool({"type", "--delay", "50", kPlayer}));
  ASSERT_TRUE(x.Run_Xdotool({"key", "Return"}));
  ASSERT_TRUE(Wait_Whole(story, 20)) << "the story never appeared";
  Click(kStoryStartX, kStoryStartY);
  auto shot = Wait_Whole(progress, 20, &kNewGameHeader);
  ASSERT_TRUE(shot) << "the difficulty choice never appeared";
  Save_Shot(*shot, "first_start_difficulty");
  Click(kProgressStartX, kProgressStartY);
  ASSERT_TRUE(Close_First_Bubbles("first_start_bubble"));

  // A crystal from well 4 laid on an empty cell.
  auto before = Level_Now();
  ASSERT_TRUE(before) << "level 1 is not shown";
  Click(kWell4X, kWell4Y);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Move(cell_x + 20, cell_y + 17);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Click(cell_x + 20, cell_y + 17);
  auto laid = Level_Now();
  ASSERT_TRUE(laid);
  Save_Shot(*laid, "first_start_laid");
  EXPECT_GT(Differing(*laid, *before, cell_x, cell_y, 40, 34), 200) << "no crystal on the cell";

  Leave_Game();
  Read_Saved_Game(kAdventure);
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_EQ(Game.Level, 1);
  EXPECT_TRUE(Is_Crystal(Board[kTargetCell].Content)) << "the laid crystal was not saved";

  // The same button offers to continue, and the level is back as it was left.
  Click(kAdventureX, kAdventureY);
  shot = Wait_Whole(progress, 20, &kContinueHeader);
  ASSERT_TRUE(shot) << "the continue question never appeared";
  Save_Shot(*shot, "first_start_continue");
  Click(kContinueX, kContinueY);
  Move(kRestX, kRestY);
  // (A bubble that comes up meanwhile is closed first.)
  auto resumed = x.Wait_For(window, 30, [&](const Surface& s) {
    if (Find_Close_Button(s)) {
      Close_Any_Bubble();
      Move(kRestX, kRestY);
      return false;
    }
    return Same_Level(s, *laid);
  });
  if (!resumed) {
    if (auto last = x.Capture(window)) Save_Shot(*last, "first_start_not_resumed");
    FAIL() << "the level did not come back as it was left (e2e-shots/first_start_not_resumed)";
  }
  Save_Shot(*resumed, "first_start_resumed");
  EXPECT_GT(Differing(*resumed, *before, cell_x, cell_y, 40, 34), 200) << "the laid crystal is gone";

  // An Arcade game begun and left the same way.
  Leave_Game();
  Begin_New_Game(kArcadeX, kArcadeY, "first_start_arcade_bubble");
  Leave_Game();
  Read_Saved_Game(kArcade);
  EXPECT_TRUE(SavedGamePresent);
  EXPECT_GT(Game.TimeMinutes * 60 + Game.TimeSeconds, 0) << "an Arcade level runs against the clock";

  // The player deleted: both saved games read as absent.
  Click(kSelectPlayerX, kSelectPlayerY);
  ASSERT_TRUE(Wait_Dialog(kSelectDialogX, kSelectDialogY)) << "\"select player\" never appeared";
  Click(kDeleteX, kDeleteY);
  ASSERT_TRUE(Wait_Dialog(kDeleteDialogX, kDeleteDialogY)) << "\"delete player\" never appeared";
  Click(kDeleteYesX, kDeleteYesY);
  for (std::int32_t mode : {kAdventure, kArcade}) {
    bool absent = false;
    for (double until = XSession::Now() + 20; !absent && XSession::Now() < until;) {
      Read_Saved_Game(mode);
      absent = !SavedGamePresent;
      if (!absent) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(absent) << (mode == kAdventure ? "the Adventure game" : "the Arcade game") << " is still there";
  }
  ASSERT_TRUE(Wait_Dialog(kSelectDialogX, kSelectDialogY)) << "\"select player\" is not back";
  Click(kCancelX, kCancelY);
  ASSERT_TRUE(Wait_Menu("")) << "the menu without a name never came back";

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
  auto players = Read_File(Data_Folder_In(home) + "/ptable.dat");
  ASSERT_TRUE(players);
  PlayerTable = {};
  Load_Player_Bytes(*players);
  for (const PlayerRecord& p : PlayerTable.Players) EXPECT_NE(p.InUse, 1) << p.Name;
}
