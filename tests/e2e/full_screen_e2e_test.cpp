// Full screen in the real program, with a window manager (openbox) and
// without one: the picture fills the screen scaled, the mouse lands where the
// buttons appear (the Options button opens the options dialog), and clearing
// "Full Screen" there gives a window at the screen's centre again; F11 takes
// the screen and gives it back; the choice is stored.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "support/bmp_fixture.h"
#include "x_session.h"

namespace {
constexpr int kScreenW = 1024, kScreenH = 768;
// Menu button 2 (options) at (173, 470), 189 x 53.
constexpr int kMenuOptionsX = 173 + 94, kMenuOptionsY = 470 + 26;
// The options dialog at (184, 20): "Full Screen" box at (100, 220) of it,
// "Show Help" at (100, 255); OK at (61, 467), 139 x 50.
constexpr int kDialogX = 184, kDialogY = 20;
constexpr int kFullScreenBoxX = kDialogX + 100, kFullScreenBoxY = kDialogY + 220;
constexpr int kOkX = kDialogX + 61 + 70, kOkY = kDialogY + 467 + 25;

// The menu picture's top band, which nothing is drawn over.
bool Shows_Menu(const Surface& shot, const Surface& menu) { return Looks_Like(shot, 0, 0, menu, 0, 0, 800, 170); }

// The "Full Screen" box shows checked (misc column 536) or cleared (504),
// with or without the pointer over it (rows 240 and 208).
bool Full_Screen_Box(const Surface& shot, const Surface& misc, bool checked) {
  int column = checked ? 536 : 504;
  return Looks_Like(shot, kFullScreenBoxX, kFullScreenBoxY, misc, column, 208, 31, 31) ||
         Looks_Like(shot, kFullScreenBoxX, kFullScreenBoxY, misc, column, 240, 31, 31);
}

void Run_Full_Screen_Round(bool window_manager) {
  const std::string build = Build_Folder();
  const Surface misc = Load_Picture(build + "/generated/embedded/misc.bmp");
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  ASSERT_FALSE(misc.Empty() || menu.Empty());
  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(kScreenW, kScreenH)) << "Xvfb could not be started";
  if (window_manager) ASSERT_TRUE(x.Start_Window_Manager()) << "openbox did not start";
  Window window = x.Launch_Windowed(build, home.Path(), "brivale", {}, "Full Screen=True\n");
  ASSERT_NE(window, 0u);

  // The menu fills the screen.
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) {
    return s.Width() == kScreenW && s.Height() == kScreenH && Shows_Menu(s, menu);
  });
  ASSERT_TRUE(shot) << "the menu did not fill the screen";
  Save_Shot(*shot, window_manager ? "full-screen-wm-menu" : "full-screen-no-wm-menu");
  EXPECT_EQ(x.Last_X(), 0);
  EXPECT_EQ(x.Last_Y(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the curtain ends

  // A click on the Options button where it appears opens the options dialog,
  // with "Full Screen" checked.
  int wx = 0, wy = 0;
  Window_Point(*shot, kMenuOptionsX, kMenuOptionsY, wx, wy);
  ASSERT_TRUE(x.Click(wx, wy, 1));
  shot = x.Wait_For(window, 10, [&](const Surface& s) { return Full_Screen_Box(s, misc, true); });
  ASSERT_TRUE(shot) << "the options dialog did not open";
  Save_Shot(*shot, window_manager ? "full-screen-wm-options" : "full-screen-no-wm-options");

  // Cleared and taken over with OK: a window of 800 x 600 at the centre.
  Window_Point(*shot, kFullScreenBoxX + 15, kFullScreenBoxY + 15, wx, wy);
  ASSERT_TRUE(x.Click(wx, wy, 1));
  ASSERT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Full_Screen_Box(s, misc, false); }));
  Window_Point(*shot, kOkX, kOkY, wx, wy);
  ASSERT_TRUE(x.Click(wx, wy, 1));
  shot = x.Wait_For(window, 15, [&](const Surface& s) {
    return s.Width() == 800 && s.Height() == 600 && Same_Area(s, 0, 0, menu, 0, 0, 800, 170);
  });
  ASSERT_TRUE(shot) << "the window did not come back";
  EXPECT_EQ(x.Last_X(), (kScreenW - 800) / 2);
  EXPECT_EQ(x.Last_Y(), (kScreenH - 600) / 2);

  // F11 takes the screen again and gives it back.
  ASSERT_TRUE(x.Run_Xdotool({"key", "F11"}));
  EXPECT_TRUE(x.Wait_For(window, 15, [&](const Surface& s) {
    return s.Width() == kScreenW && s.Height() == kScreenH && Shows_Menu(s, menu);
  })) << "F11 did not make the window full screen";
  ASSERT_TRUE(x.Run_Xdotool({"key", "F11"}));
  EXPECT_TRUE(x.Wait_For(window, 15, [&](const Surface& s) {
    return s.Width() == 800 && s.Height() == 600 && Same_Area(s, 0, 0, menu, 0, 0, 800, 170);
  })) << "F11 did not give the screen back";

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_NE(Read_Text(home / "config/Brivale/Brivale.ini").find("Full Screen=False\n"), std::string::npos);
}
}  // namespace

TEST(FullScreenE2E, WithoutWindowManagerTheOptionsButtonOpensOptions) { Run_Full_Screen_Round(false); }
TEST(FullScreenE2E, WithWindowManagerTheOptionsButtonOpensOptions) { Run_Full_Screen_Round(true); }
