// The first player in the real program: from an empty data folder a game
// button asks for a name, the name is typed and Enter leads to the story; the
// table then holds that player as the current one.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_support.h"
#include "platform/files.h"
#include "persist/player_table.h"
#include "support/bmp_fixture.h"
#include "x_session.h"

TEST(PlayersE2E, AGameButtonAsksForTheFirstPlayerAndTheStoryFollows) {
  const std::string build = Build_Folder();
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  const Surface story = Load_Picture(build + "/generated/embedded/story.bmp");
  ASSERT_FALSE(menu.Empty() || story.Empty());
  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(build, home.Path());
  ASSERT_NE(window, 0u);
  auto whole = [](const Surface& picture) { return [&picture](const Surface& s) { return Shows_Whole(s, picture); }; };
  ASSERT_TRUE(x.Wait_For(window, 30, whole(menu))) << "the menu never appeared";
  const int left = x.Last_X(), top = x.Last_Y();

  x.Click(left + 571 + 90, top + 176 + 100, 1);  // Adventure Game, with no player
  // The name dialog darkens the menu around it.
  auto shot = x.Wait_For(window, 20, [&](const Surface& s) {
    return s.Width() == 800 && s.At(3, 300) != menu.At(3, 300) && s.At(400, 300) != menu.At(400, 300);
  });
  ASSERT_TRUE(shot) << "no player was asked for";
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));  // the first player cannot be dismissed
  ASSERT_TRUE(x.Run_Xdotool({"type", "--delay", "50", " Zed "}));
  ASSERT_TRUE(x.Run_Xdotool({"key", "Return"}));
  ASSERT_TRUE(x.Wait_For(window, 20, whole(story))) << "the story never appeared";

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);

  auto bytes = Read_File(home / "data/WENDRA/Brivale/ptable.dat");
  ASSERT_TRUE(bytes) << "the player table was not written";
  PlayerTable = {};
  PlayerName.clear();
  Load_Player_Bytes(*bytes);
  EXPECT_EQ(PlayerName, "Zed");
  EXPECT_EQ(PlayerTable.PlayerSlot, 0);
}
