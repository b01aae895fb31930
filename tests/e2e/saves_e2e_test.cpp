// The players' files with the real program: a first start writes the default
// Hall of Fame and keeps it at shutdown; a player table read at start-up puts
// the current player's name on the menu, and hof.dat is written back as read.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_support.h"
#include "platform/files.h"
#include "support/bmp_fixture.h"
#include "support/byte_image.h"
#include "x_session.h"

namespace {
// Runs the program windowed in its own home until the menu is up, hands the
// last screenshot to `look`, closes it and waits for its end.
void Run_To_Menu(const TempFolder& home, const std::function<void(const Surface&)>& look) {
  const Surface menu = Load_Picture(Build_Folder() + "/generated/embedded/menu.bmp");
  ASSERT_FALSE(menu.Empty());
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(Build_Folder(), home.Path());
  ASSERT_NE(window, 0u);
  // The menu is up when the corners of its picture show.
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) {
    return s.Width() == 800 && s.At(5, 5) == menu.At(5, 5) && s.At(794, 594) == menu.At(794, 594) &&
           s.At(400, 20) == menu.At(400, 20) && s.At(10, 590) == menu.At(10, 590);
  });
  ASSERT_TRUE(shot) << "the menu never appeared";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the curtain ends
  shot = x.Capture(window);
  ASSERT_TRUE(shot);
  look(*shot);
  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

// The menu's name line reads `name` (none: ""); the shot is kept when not.
bool Names(const Surface& shot, const std::string& name, const std::string& shot_name) {
  const Surface menu = Load_Picture(Build_Folder() + "/generated/embedded/menu.bmp");
  if (Shows_Greeting(shot, Menu_Greeting(menu, name))) return true;
  Save_Shot(shot, shot_name);
  return false;
}
}  // namespace

TEST(SavesE2E, AFirstStartWritesTheDefaultHallOfFameAndNoPlayerIsNamed) {
  TempFolder home;
  bool named = false;
  Run_To_Menu(home, [&](const Surface& s) { named = Names(s, "", "saves_no_player"); });
  EXPECT_TRUE(named) << "no player, no name (e2e-shots/saves_no_player)";
  auto hof = Read_File(home / "data/WENDRA/Brivale/hof.dat");
  ASSERT_TRUE(hof);
  ASSERT_EQ(hof->size(), 6528u);
  EXPECT_EQ(std::string(hof->begin(), hof->begin() + 6), "Wendra");
  EXPECT_EQ(std::string(hof->begin() + 48, hof->begin() + 60), "123456789012");
}

TEST(SavesE2E, TheSelectedPlayerIsNamedOnTheMenuAndTheHallOfFameIsWrittenBackAsRead) {
  TempFolder home;
  std::string data = home / "data/WENDRA/Brivale";
  std::filesystem::create_directories(data);
  std::vector<std::uint8_t> players(560, 0);
  Put_Text(players, 0, "Arthur", 40);
  Put32(players, 40, 0);
  Put32(players, 44, 1);
  Put_Text(players, 56, "Merlin", 40);
  Put32(players, 56 + 40, 1);
  Put32(players, 56 + 44, 1);
  Put32(players, 56 + 48, 1);  // selected
  ASSERT_TRUE(Write_File_Atomic(data + "/ptable.dat", players));
  std::vector<std::uint8_t> hof(6528, 0);
  for (std::size_t r = 0; r < 102; ++r) {
    Put_Text(hof, r * 64, "Knight " + std::to_string(r), 40);
    Put32(hof, r * 64 + 40, std::int32_t(r % 36 + 1));
    Put32(hof, r * 64 + 44, std::int32_t(50000 - 100 * r));
    Put_Text(hof, r * 64 + 48, "123456789012", 12);
    Put32(hof, r * 64 + 60, std::int32_t(r % 3));
  }
  ASSERT_TRUE(Write_File_Atomic(data + "/hof.dat", hof));

  bool named = false;
  Run_To_Menu(home, [&](const Surface& s) { named = Names(s, "Merlin", "saves_selected_player"); });
  EXPECT_TRUE(named) << "the menu does not name the selected player Merlin (e2e-shots/saves_selected_player)";
  EXPECT_EQ(Read_File(data + "/hof.dat"), hof);
}
