// Levels of the second and third part of the game at their start in the real
// window (brivale-play): every castle and locked stone of the level file is
// drawn where the map puts it, shifted maps included. The screenshots are
// kept in e2e-shots/ of the build folder for the level designer to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "game/board.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/levels.h"
#include "gfx/pictures.h"
#include "e2e_support.h"
#include "x_session.h"

namespace {
constexpr int kLevels[] = {13, 19, 25, 30, 36};
constexpr int kLockedStoneFrame = 189;  // a locked stone of colour c is frame c + 189

// The cells of the level's castles and stones with the frame each shows.
std::vector<std::pair<int, int>> Fixed_Cells(int level) {
  std::vector<std::pair<int, int>> cells;
  const LevelRecord& record = Levels[std::size_t(level)];
  for (int k = 1; k <= kCellCount; ++k) {
    std::int32_t content = record.ContentLayer[std::size_t(k)];
    if (Is_Castle(content) && (content != kKnightCastle || record.KnightLayer[std::size_t(k)] > 0))
      cells.push_back({k, content});
    else if (Is_Crystal(content) && record.ItemLayer[std::size_t(k)] == 0)
      cells.push_back({k, content + kLockedStoneFrame});
  }
  return cells;
}

class LevelStartE2E : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    bin = Build_Folder() + "/bin";
    Load_Levels(bin + "/levels.dat");
    ASSERT_TRUE(cells.CreateFromFile(bin + "/images/cellsbig.bmp", 7, 30, "", kMagenta));
  }
  std::string bin;
  cSpriteBitmaps cells;
};

TEST_P(LevelStartE2E, TheMapShowsTheLevelsCastlesAndStones) {
  int level = GetParam();
  Game.Level = level;
  Place_Cells();
  auto fixed = Fixed_Cells(level);
  ASSERT_FALSE(fixed.empty());
  auto no_skip = [](int, int) { return false; };
  auto drawn = [&](const Surface& shot) {
    int shown = 0;
    for (auto [k, frame] : fixed)
      shown += Cell_Match(shot, cells, frame, Board[std::size_t(k)].X, Board[std::size_t(k)].Y, no_skip) > 0.9;
    return shown;
  };

  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(Build_Folder(), home.Path(), "brivale-play", {std::to_string(level), "--seed", "1"});
  ASSERT_NE(window, 0u);
  std::optional<Surface> shown;
  int best = 0;
  for (double until = XSession::Now() + 30; !shown && XSession::Now() < until;) {
    auto shot = x.Capture(window);
    if (!shot) {
      window = x.Find_Window("Brivale");
    } else {
      best = std::max(best, drawn(*shot));
      if (best == int(fixed.size())) shown = shot;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(shown) << "level " << level << ": " << best << " of " << fixed.size() << " castles and stones drawn";
  // The wells have filled by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  if (auto shot = x.Capture(window)) Save_Shot(*shot, "level-" + std::to_string(level) + "-start");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStartE2E, ::testing::ValuesIn(kLevels));
}  // namespace
