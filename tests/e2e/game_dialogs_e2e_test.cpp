// The game screen's pause and leave questions in the real window
// (brivale-play opens level 1): the pause hides the map under "game paused"
// and OK brings the level back; "leave game?" answered with Esc goes back to
// the level too. Esc pauses and Esc resumes; full screen is switched there
// and back by key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gfx/bmp_file.h"
#include "support/bmp_fixture.h"
#include "e2e_support.h"
#include "x_session.h"

namespace {
Surface Load(const std::string& path) {
  Surface s;
  EXPECT_TRUE(Load_Bmp_File(path, s)) << path;
  return s;
}

// The map area of the game picture and the centres of the game buttons.
constexpr int kMapX = 24, kMapY = 22, kMapW = 623, kMapH = 467;
constexpr int kLeaveX = 600 + 43, kLeaveY = 500 + 18;
constexpr int kPauseX = 687 + 43, kPauseY = 500 + 18;
// "game paused": 400 x 230 at (200, 165), its OK button at (130, 140).
constexpr int kPausedX = 200, kPausedY = 165;
constexpr int kOkX = kPausedX + 130 + 69, kOkY = kPausedY + 140 + 25;
// "leave game?": 440 x 250 at (180, 155).
constexpr int kLeaveDialogX = 180, kLeaveDialogY = 155;
// A point of the frame that nothing on the game screen covers.
constexpr int kFrameX = 790, kFrameY = 10;

bool Near(int a, int b) { return a - b <= 1 && b - a <= 1; }
bool Darkened(Pixel shot, Pixel plain) {
  auto dark = [](int c) { return int(c * 196.0 / 255.0 + 0.5); };
  return Near(Red(shot), dark(Red(plain))) && Near(Green(shot), dark(Green(plain))) &&
         Near(Blue(shot), dark(Blue(plain)));
}

// The share of a grid of map points where the shot differs from the empty map.
double Map_Drawn(const Surface& shot, const Surface& game) {
  int points = 0, drawn = 0;
  for (int y = kMapY; y < kMapY + kMapH; y += 9)
    for (int x = kMapX; x < kMapX + kMapW; x += 11) {
      ++points;
      drawn += shot.At(x, y) != game.At(x, y);
    }
  return double(drawn) / points;
}

// The level on screen: the map drawn and the screen in its own colours.
bool Level_Shown(const Surface& shot, const Surface& game) {
  return shot.Width() == 800 && shot.At(kFrameX, kFrameY) == game.At(kFrameX, kFrameY) && Map_Drawn(shot, game) > 0.3;
}

// A dialog's top-left corner piece at (x, y) over the darkened screen, the
// map hidden under it (the map's corners show the darkened empty map).
bool Dialog_Over_Hidden_Map(const Surface& shot, const Surface& game, const Surface& misc, int x, int y) {
  if (!Dialog_Corner_At(shot, misc, x, y)) return false;
  for (auto [mx, my] : {std::pair{40, 40}, {40, 470}, {630, 40}, {630, 470}, {kFrameX, kFrameY}})
    if (!Darkened(shot.At(mx, my), game.At(mx, my))) return false;
  return true;
}
}  // namespace

TEST(GameDialogsE2E, PauseAndResumeThenEscInLeaveGameReturnsToTheLevelThenEscPauses) {
  const std::string build = Build_Folder();
  const Surface game = Load(build + "/generated/embedded/game.bmp");
  const Surface misc = Load(build + "/generated/embedded/misc.bmp");
  ASSERT_FALSE(game.Empty() || misc.Empty());

  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(build, home.Path(), "brivale-play", {"1", "--seed", "1"});
  ASSERT_NE(window, 0u);
  std::optional<Surface> level;
  for (double until = XSession::Now() + 40; !level && XSession::Now() < until;) {
    if (!window) window = x.Find_Window("Brivale");
    auto shot = window ? x.Capture(window) : std::nullopt;
    if (!shot)
      window = 0;
    else if (Level_Shown(*shot, game))
      level = shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(level) << "level 1 never appeared";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the wells fill
  const int left = x.Last_X(), top = x.Last_Y();

  // Pause: the map goes, "game paused" comes over the darkened screen.
  ASSERT_TRUE(x.Click(left + kPauseX, top + kPauseY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) {
    return Dialog_Over_Hidden_Map(s, game, misc, kPausedX, kPausedY);
  })) << "no \"game paused\" over the hidden map";
  ASSERT_TRUE(x.Click(left + kOkX, top + kOkY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Level_Shown(s, game); }))
      << "OK did not bring the level back";

  // Leave: the question over the hidden map; Esc answers "cancel".
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Click(left + kLeaveX, top + kLeaveY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) {
    return Dialog_Over_Hidden_Map(s, game, misc, kLeaveDialogX, kLeaveDialogY);
  })) << "no \"leave game?\" over the hidden map";
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  auto back = x.Wait_For(window, 10, [&](const Surface& s) { return Level_Shown(s, game); });
  EXPECT_TRUE(back) << "Esc did not go back to the level";
  if (const char* keep = std::getenv("BRIVALE_KEEP_SHOTS"); keep && back)
    Write_Bytes(std::string(keep) + "/game_dialogs_back.bmp", Encode_Bmp(*back));

  // Esc is the Pause button, and Esc again answers "game paused".
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  auto paused = x.Wait_For(window, 10, [&](const Surface& s) {
    return Dialog_Over_Hidden_Map(s, game, misc, kPausedX, kPausedY);
  });
  EXPECT_TRUE(paused) << "Esc did not pause the level";
  if (paused) Save_Shot(*paused, "game_paused_by_esc");
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Level_Shown(s, game); }))
      << "Esc did not resume the level";

  // Full screen and back while the level runs: the level goes on.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Run_Xdotool({"key", "alt+Return"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_TRUE(x.Run_Xdotool({"key", "F11"}));
  window = x.Find_Window("Brivale");
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Level_Shown(s, game); }))
      << "the level is not shown after full screen and back";

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}
