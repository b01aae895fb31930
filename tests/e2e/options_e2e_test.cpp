// The options dialog in the real program: opened from the menu, "Show Help"
// cleared and taken over with OK, opened again and cancelled; each time the
// menu comes back as it was, and the settings file written at the end holds
// the new value.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "support/bmp_fixture.h"
#include "x_session.h"

namespace {
// The options dialog stands at (184, 20); its "Show Help" box at (100, 255)
// of it, OK and cancel at (61, 467) and (230, 467), 139 x 50.
constexpr int kBoxX = 184 + 100, kBoxY = 20 + 255;
constexpr int kOkX = 184 + 61 + 70, kCancelX = 184 + 230 + 70, kButtonY = 20 + 467 + 25;
// Menu button 2 (options) at (173, 470), 189 x 53.
constexpr int kMenuOptionsX = 173 + 94, kMenuOptionsY = 470 + 26;

// The box shows checked (column 536 of the misc picture) or not (504), with
// or without the pointer over it (rows 240 and 208).
bool Box_Shows(const Surface& shot, const Surface& misc, bool checked) {
  int column = checked ? 536 : 504;
  return Same_Area(shot, kBoxX, kBoxY, misc, column, 208, 31, 31) ||
         Same_Area(shot, kBoxX, kBoxY, misc, column, 240, 31, 31);
}

// The menu picture outside the places the program draws over.
bool Menu_Back(const Surface& shot, const Surface& menu) {
  if (shot.Width() != 800 || shot.Height() != 600) return false;
  const Rect checked[] = {{0, 0, 800, 170}, {250, 200, 300, 70}, {0, 540, 800, 60}};
  for (const Rect& r : checked)
    for (int y = r.y; y < r.Bottom(); y += 3)
      for (int x = r.x; x < r.Right(); x += 3)
        if (shot.At(x, y) != menu.At(x, y)) return false;
  return true;
}
}  // namespace

TEST(OptionsE2E, OkTakesAClearedBoxOverAndCancelKeepsIt) {
  const std::string build = Build_Folder();
  const Surface misc = Load_Picture(build + "/generated/embedded/misc.bmp");
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  ASSERT_FALSE(misc.Empty() || menu.Empty());
  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  // "Show Hints" is on when the settings do not name it.
  Window window = x.Launch_Windowed(build, home.Path());
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Wait_For(window, 30, [&](const Surface& s) { return Menu_Back(s, menu); })) << "no menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the curtain ends
  ASSERT_TRUE(x.Capture(window));
  const int left = x.Last_X(), top = x.Last_Y();

  // Opens the dialog from the menu, where "Show Help" must show `checked`,
  // clicks the box and answers with the button at `button_x`; the menu comes
  // back whole.
  auto flip_and_answer = [&](bool checked, int button_x, const char* answer) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(x.Click(left + kMenuOptionsX, top + kMenuOptionsY, 1));
    ASSERT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Box_Shows(s, misc, checked); }))
        << "the options dialog did not open showing the option";
    ASSERT_TRUE(x.Click(left + kBoxX + 15, top + kBoxY + 15, 1));
    ASSERT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Box_Shows(s, misc, !checked); }));
    ASSERT_TRUE(x.Click(left + button_x, top + kButtonY, 1));
    EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Menu_Back(s, menu); }))
        << "the menu did not come back";
  };
  // Cleared and taken over with OK; then shown cleared, checked and cancelled.
  flip_and_answer(true, kOkX, "OK");
  flip_and_answer(false, kCancelX, "cancel");

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_NE(Read_Text(home / "config/Brivale/Brivale.ini").find("Show Hints=False\n"), std::string::npos);
}
