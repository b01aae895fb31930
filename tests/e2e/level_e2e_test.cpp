// The level engine in the real window: brivale-play opens level 1, the mouse
// picks a three-crystal piece from a well, turns it upright, lays it between
// a knight and a white castle; the screenshots show the carried piece, the
// drop preview, the knight walking to the castle and the score rising to
// the bridge's points. Key screenshots are written to e2e-shots/ in the
// build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/levels.h"
#include "game/piece_file.h"
#include "game/shapes.h"
#include "gfx/bmp_file.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
#include "loop/panel.h"
#include "support/bmp_fixture.h"
#include "e2e_support.h"
#include "x_session.h"

namespace {
constexpr int kThreeInARow = 8;  // the class start of the straight three-crystal piece
constexpr int kWhiteCastleCell = 57, kKnightCell = 61;  // level 1: a knight four cells below a white castle
constexpr int kWalkingKnightFigure = 202;  // map cells sheet: a walking Knight
constexpr int kPreviewHex = 15;            // map cells sheet: a plain hex marked by the preview

struct WellPieceSeen {
  int well = 0, shape = 0, rotation = 0, x = 0, y = 0;
};


int Field(const std::string& line, const std::string& name) {
  auto at = line.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + name.size() + 2);
}

// A seed whose level 1 offers the straight three-crystal piece in wells 1..3,
// lying askew (so that it must be turned before it fits upright).
std::optional<std::pair<int, WellPieceSeen>> Find_Seed() {
  for (int seed = 1; seed <= 300; ++seed) {
    std::istringstream wells(Run_Sim("seed " + std::to_string(seed) + "\nlevel 1\ndump wells\n", "e2e-level"));
    std::string line;
    while (std::getline(wells, line)) {
      WellPieceSeen w{Field(line, "well"), Field(line, "Shape"), Field(line, "Rotation"), Field(line, "X"),
                      Field(line, "Y")};
      if (line.rfind("well ", 0) == 0) w.well = std::atoi(line.c_str() + 5);
      if (w.well >= 1 && w.well <= 3 && w.shape == kThreeInARow && w.rotation % 3 != 0 &&
          line.find("Hidden=0") != std::string::npos)
        return std::pair{seed, w};
    }
  }
  return std::nullopt;
}

// How often the right button turns the piece upright, and where the mouse
// lays it over the three cells between the knight and the castle (8 pixels
// to the right of the crystals' column).
struct UprightLay {
  int turns = 0, shape = 0, mouse_x = 0, mouse_y = 0;
};
UprightLay Upright_Lay(const WellPieceSeen& piece) {
  UprightLay lay;
  lay.turns = (6 - piece.rotation) % 6;
  if (lay.turns > 3) lay.turns -= 3;  // rotation 3 is upright too
  lay.shape = piece.shape + (piece.rotation + lay.turns) % 6;
  const BoardShape& s = BoardShapes[lay.shape];
  int top = 1;
  for (int i = 2; i <= s.CrystalCount; ++i)
    if (s.CrystalY[i] < s.CrystalY[top]) top = i;
  const BoardCell& first = Board[kWhiteCastleCell + 1];
  lay.mouse_x = first.X - s.CrystalX[top] + int(Int(s.Width / 2.0)) + 8;
  lay.mouse_y = first.Y - s.CrystalY[top] + int(Int(s.Height / 2.0));
  return lay;
}

class LevelE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    bin = Build_Folder() + "/bin";
    Load_Pieces(bin + "/pieces1.dat", bin + "/pieces2.dat");
    Load_Levels(bin + "/levels.dat");
    Load_Fonts(bin + "/images", nullptr);
    ASSERT_TRUE(cells.CreateFromFile(bin + "/images/cellsbig.bmp", 7, 30, "", kMagenta));
    ASSERT_TRUE(Load_Bmp_File(Build_Folder() + "/generated/embedded/game.bmp", game_picture));
    Game.Level = 1;
    Place_Cells();
  }

  // The score area as the panel draws it for n points.
  Surface Score_Picture(int n) {
    Surface area(113, 23);
    Blit(area, 0, 0, game_picture, 199, 514, 113, 23);
    Draw_Text(Score_Text(n), 1, 0, area, 1);
    return area;
  }

  // The score the shot shows (nearly all pixels alike), or -1.
  int Read_Score(const Surface& shot) {
    int best = -1, fewest = 1 << 30;
    for (int n = 0; n <= 200; ++n) {
      const Surface& expected = scores[std::size_t(n)];
      int wrong = 0;
      for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 113; ++x) wrong += shot.At(199 + x, 514 + y) != expected.At(x, y);
      if (wrong < fewest) fewest = wrong, best = n;
    }
    return fewest < 40 ? best : -1;
  }

  // The level is up once the knight's castle is drawn; then the wells fill.
  // (A window of that name that went away is looked for again.)
  bool Wait_For_Level(XSession& x, Window& window) {
    const BoardCell& knight = Board[kKnightCell];
    auto no_skip = [](int, int) { return false; };
    bool shown = false;
    for (double until = XSession::Now() + 30; !shown && XSession::Now() < until;) {
      auto shot = x.Capture(window);
      if (!shot) window = x.Find_Window("Brivale");
      else shown = Cell_Match(*shot, cells, kKnightCastle, knight.X, knight.Y, no_skip) > 0.95;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (shown) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return shown;
  }

  std::string bin;
  cSpriteBitmaps cells;
  Surface game_picture;
  std::vector<Surface> scores;
};

TEST_F(LevelE2E, PickTurnLayAndTheKnightWalksToSafety) {
  ASSERT_EQ(Levels[1].ContentLayer[kWhiteCastleCell], kWhiteCastle) << "level 1 changed: the test needs its castle";
  ASSERT_EQ(Levels[1].ContentLayer[kKnightCell], kKnightCastle);
  for (int k = kWhiteCastleCell + 1; k < kKnightCell; ++k) ASSERT_EQ(Levels[1].ContentLayer[k], kEmptyHex);
  auto found = Find_Seed();
  ASSERT_TRUE(found) << "no seed offers a three-crystal piece on level 1";
  auto [seed, piece] = *found;
  for (int n = 0; n <= 200; ++n) scores.push_back(Score_Picture(n));

  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(Build_Folder(), home.Path(), "brivale-play", {"1", "--seed", std::to_string(seed)});
  ASSERT_NE(window, 0u);

  const BoardCell& knight = Board[kKnightCell];
  auto no_skip = [](int, int) { return false; };
  ASSERT_TRUE(Wait_For_Level(x, window)) << "level 1 never appeared";
  int wx = x.Last_X(), wy = x.Last_Y();
  EXPECT_EQ(Read_Score(*x.Capture(window)), 0);

  // Pick the piece from its well.
  const WellShape& in_well = WellShapes[piece.shape + piece.rotation];
  x.Click(wx + piece.x + in_well.Width / 2, wy + piece.y + in_well.Height / 2, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));

  // Carried over the map: each crystal of the piece under the mouse.
  auto crystals_at = [&](int shape, int mouse_x, int mouse_y) {
    const BoardShape& s = BoardShapes[shape];
    std::vector<std::pair<int, int>> at;
    for (int i = 1; i <= s.CrystalCount; ++i)
      at.push_back({mouse_x - int(Int(s.Width / 2.0)) + s.CrystalX[i], mouse_y - int(Int(s.Height / 2.0)) + s.CrystalY[i]});
    return at;
  };
  auto under_cursor = [](int mx, int my) {
    return [mx, my](int px, int py) { return px >= mx - 4 && px < mx + 28 && py >= my - 2 && py < my + 30; };
  };
  x.Move(wx + 500, wy + 300);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto carried = x.Capture(window);
  ASSERT_TRUE(carried);
  Save_Shot(*carried, "level_carried");
  int shown = 0;
  for (auto [cx, cy] : crystals_at(piece.shape + piece.rotation, 500, 300)) {
    double best = 0;
    for (int c = 1; c <= 7; ++c) best = std::max(best, Cell_Match(*carried, cells, c, cx, cy, under_cursor(500, 300)));
    shown += best > 0.95;
  }
  EXPECT_EQ(shown, 3) << "the carried piece is not under the mouse";

  // Turn it upright with the right button.
  const UprightLay lay = Upright_Lay(piece);
  for (int t = 0; t < lay.turns; ++t) {
    x.Click(wx + 500, wy + 300, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  const int upright = lay.shape;
  ASSERT_EQ(BoardShapes[upright].CrystalX[1], BoardShapes[upright].CrystalX[2]) << "the piece does not stand upright";

  // Over the three cells between the knight and the castle, 8 pixels to the
  // right: the marked hexes of the preview show beside the crystals.
  const int mx = lay.mouse_x, my = lay.mouse_y;
  x.Move(wx + mx, wy + my);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  auto preview = x.Capture(window);
  ASSERT_TRUE(preview);
  Save_Shot(*preview, "level_preview");
  auto piece_or_cursor = [&](int px, int py) {
    if (under_cursor(mx, my)(px, py)) return true;
    for (auto [cx, cy] : crystals_at(upright, mx, my))
      if (px >= cx && px < cx + 40 && py >= cy && py < cy + 34) return true;
    return false;
  };
  for (int k = kWhiteCastleCell + 1; k < kKnightCell; ++k)
    EXPECT_GT(Cell_Match(*preview, cells, kPreviewHex, Board[k].X, Board[k].Y, piece_or_cursor), 0.95)
        << "no preview on cell " << k;

  // Lay it: the knight walks up to the white castle and the score counts up.
  x.Click(wx + mx, wy + my, 1);
  std::vector<int> readings;
  bool knight_seen = false;
  for (double until = XSession::Now() + 6; XSession::Now() < until;) {
    auto shot = x.Capture(window);
    if (!shot) continue;
    int score = Read_Score(*shot);
    if (score >= 0 && (readings.empty() || readings.back() != score)) readings.push_back(score);
    for (int y = Board[kWhiteCastleCell].Y + 8; y < knight.Y - 8 && !knight_seen; ++y)
      if (Cell_Match(*shot, cells, kWalkingKnightFigure, knight.X, y, no_skip) > 0.9) {
        knight_seen = true;
        Save_Shot(*shot, "level_knight_walking");
      }
    if (!readings.empty() && readings.back() == 115) {
      Save_Shot(*shot, "level_score");
      break;
    }
  }
  EXPECT_TRUE(knight_seen) << "the knight was never seen walking";
  ASSERT_FALSE(readings.empty());
  // 3 crystals of 5 points and a Knight's 100 for a white castle on Normal,
  // counted up in steps.
  EXPECT_EQ(readings.back(), 115);
  std::string seen;
  for (int r : readings) seen += std::to_string(r) + " ";
  EXPECT_GE(readings.size(), 3u) << "the score jumped instead of counting up: " << seen;
  EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()));

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "brivale-play did not end after the close request";
  EXPECT_EQ(*status, 0);
}
}  // namespace

namespace {
// Game buttons and dialogs of the game screen (centres).
constexpr int kLeaveX = 600 + 43, kLeaveY = 500 + 18, kPauseX = 687 + 43, kPauseY = 500 + 18;
constexpr int kOptionsX = 687 + 43, kOptionsY = 537 + 18;
constexpr int kPausedOkX = 200 + 130 + 69, kPausedOkY = 165 + 140 + 25;
// "leave game?": 440 x 250 at (180, 155), its Leave button on the left.
constexpr int kLeaveAnswerX = 180 + 135, kLeaveAnswerY = 155 + 184;

// Runs a program of the build and gives back its exit status and output.
int Run_Program(const std::string& command, std::string& out) {
  out.clear();
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, p)) out += buffer;
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The focus goes to a window of another program and comes back.
void Lose_And_Regain_Focus(XSession& x, Window game) {
  ::Display* d = XOpenDisplay(x.Display_Name().c_str());
  ASSERT_NE(d, nullptr);
  Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 100, 0, 0, 0);
  XMapWindow(d, other);
  XSync(d, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XSetInputFocus(d, other, RevertToParent, CurrentTime);
  XSync(d, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  XDestroyWindow(d, other);
  XSync(d, False);
  XCloseDisplay(d);
  x.Run_Xdotool({"windowactivate", std::to_string(game)});
  x.Run_Xdotool({"windowfocus", std::to_string(game)});
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}
}  // namespace

// The level played in the window is recorded: a bridge laid, Esc, the Pause
// button, the options dialog and a focus loss on the way, then the level
// left (and saved). brivale-replay re-runs the kept replay to the score the
// window showed, and watching it in the window ends on that score.
TEST_F(LevelE2E, TheLevelPlayedInTheWindowIsRecordedAndPlaysAgainToTheSameScore) {
  auto found = Find_Seed();
  ASSERT_TRUE(found) << "no seed offers a three-crystal piece on level 1";
  auto [seed, piece] = *found;
  for (int n = 0; n <= 200; ++n) scores.push_back(Score_Picture(n));

  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  ASSERT_TRUE(x.Start_Window_Manager());
  Window window = x.Launch_Windowed(Build_Folder(), home.Path(), "brivale-play", {"1", "--seed", std::to_string(seed)});
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Wait_For_Level(x, window)) << "level 1 never appeared";
  int wx = x.Last_X(), wy = x.Last_Y();

  // Esc pauses and Esc goes on, before anything is laid.
  x.Move(wx + 400, wy + 300);
  x.Run_Xdotool({"key", "Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  x.Run_Xdotool({"key", "Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));

  // The bridge: pick, turn upright, lay.
  const WellShape& in_well = WellShapes[piece.shape + piece.rotation];
  x.Click(wx + piece.x + in_well.Width / 2, wy + piece.y + in_well.Height / 2, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const UprightLay lay = Upright_Lay(piece);
  x.Move(wx + 500, wy + 300);
  for (int t = 0; t < lay.turns; ++t) {
    x.Click(wx + 500, wy + 300, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  x.Move(wx + lay.mouse_x, wy + lay.mouse_y);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  x.Click(wx + lay.mouse_x, wy + lay.mouse_y, 1);
  int shown = -1;
  for (double until = XSession::Now() + 8; XSession::Now() < until && shown != 115;) {
    if (auto shot = x.Capture(window)) shown = Read_Score(*shot);
  }
  ASSERT_EQ(shown, 115) << "the bridge's points never showed";

  // The Pause button and its OK; the options dialog and Enter; a focus loss.
  x.Click(wx + kPauseX, wy + kPauseY, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  x.Click(wx + kPausedOkX, wy + kPausedOkY, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  x.Click(wx + kOptionsX, wy + kOptionsY, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  x.Run_Xdotool({"key", "Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Lose_And_Regain_Focus(x, window);
  x.Move(wx + 400, wy + 300);
  x.Click(wx + 400, wy + 300, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  auto before_leaving = x.Capture(window);
  ASSERT_TRUE(before_leaving);
  Save_Shot(*before_leaving, "recorded_before_leaving");
  const int window_score = Read_Score(*before_leaving);
  EXPECT_EQ(window_score, 115);

  // Leave, saving the game: the question's Leave button.
  x.Click(wx + kLeaveX, wy + kLeaveY, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  if (auto question = x.Capture(window)) Save_Shot(*question, "recorded_leave_question");
  x.Click(wx + kLeaveAnswerX, wy + kLeaveAnswerY, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  if (auto after = x.Capture(window)) Save_Shot(*after, "recorded_after_leaving");
  x.Request_Close(window);
  ASSERT_TRUE(x.Wait_Exit(20)) << "brivale-play did not end";

  std::string kept, listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
    listing += entry.path().string() + "\n";
  ASSERT_TRUE(std::filesystem::is_directory(Data_Folder_In(home) + "/replays")) << listing;
  for (const auto& entry : std::filesystem::directory_iterator(Data_Folder_In(home) + "/replays"))
    if (entry.path().filename().string().ends_with("puzzle.brivale-replay")) kept = entry.path().string();
  ASSERT_FALSE(kept.empty()) << "no replay kept beside the saved game";

  // Re-run without a window: the level's score is the one the window showed.
  std::string out;
  EXPECT_EQ(Run_Program(bin + "/brivale-replay verify '" + kept + "'", out), 0) << out;
  std::printf("%s", out.c_str());
  EXPECT_NE(out.find("score 115"), std::string::npos) << out;
  std::string info;
  Run_Program(bin + "/brivale-replay info '" + kept + "'", info);
  std::printf("%s", info.c_str());

  // Watched in the window, the level ends on the same score.
  TempFolder watcher;
  XSession w;
  ASSERT_TRUE(w.Start(1024, 768));
  Window watching = w.Launch_Windowed(Build_Folder(), watcher.Path(), "brivale", {"--replay", kept});
  ASSERT_NE(watching, 0u);
  int last = -1;
  for (double until = XSession::Now() + 90; XSession::Now() < until;) {
    auto shot = w.Capture(watching);
    if (!shot) {
      if (!w.Running()) break;
      continue;
    }
    int score = Read_Score(*shot);
    if (score == 115) {
      last = score;
      Save_Shot(*shot, "recorded_watched_end");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  EXPECT_EQ(last, window_score) << "watching did not reach the score the window showed";
  EXPECT_TRUE(w.End_Program(watching));
}
