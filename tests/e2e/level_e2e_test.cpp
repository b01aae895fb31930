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

std::string Run_Sim(const std::string& script) {
  std::string path = Build_Folder() + "/e2e-level.sim";
  std::ofstream(path) << script;
  std::string command = Build_Folder() + "/bin/brivale-sim " + path;
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

int Field(const std::string& line, const std::string& name) {
  auto at = line.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + name.size() + 2);
}

// A seed whose level 1 offers the straight three-crystal piece in wells 1..3,
// lying askew (so that it must be turned before it fits upright).
std::optional<std::pair<int, WellPieceSeen>> Find_Seed() {
  for (int seed = 1; seed <= 300; ++seed) {
    std::istringstream wells(Run_Sim("seed " + std::to_string(seed) + "\nlevel 1\ndump wells\n"));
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

  // The level is up once the knight's castle is drawn; then the wells fill.
  // (A window of that name that went away is looked for again.)
  const BoardCell& knight = Board[kKnightCell];
  auto no_skip = [](int, int) { return false; };
  std::optional<Surface> level;
  for (double until = XSession::Now() + 30; !level && XSession::Now() < until;) {
    auto shot = x.Capture(window);
    if (!shot) window = x.Find_Window("Brivale");
    else if (Cell_Match(*shot, cells, kKnightCastle, knight.X, knight.Y, no_skip) > 0.95) level = shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(level) << "level 1 never appeared";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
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
  int turns = (6 - piece.rotation) % 6;
  if (turns > 3) turns -= 3;  // rotation 3 is upright too
  for (int t = 0; t < turns; ++t) {
    x.Click(wx + 500, wy + 300, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  int upright = piece.shape + (piece.rotation + turns) % 6;
  ASSERT_EQ(BoardShapes[upright].CrystalX[1], BoardShapes[upright].CrystalX[2]) << "the piece does not stand upright";

  // Over the three cells between the knight and the castle, 8 pixels to the
  // right: the marked hexes of the preview show beside the crystals.
  const BoardShape& s = BoardShapes[upright];
  int top = 1;
  for (int i = 2; i <= s.CrystalCount; ++i)
    if (s.CrystalY[i] < s.CrystalY[top]) top = i;
  const BoardCell& first = Board[kWhiteCastleCell + 1];
  int mx = first.X - s.CrystalX[top] + int(Int(s.Width / 2.0)) + 8;
  int my = first.Y - s.CrystalY[top] + int(Int(s.Height / 2.0));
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
