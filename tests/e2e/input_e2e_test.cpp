// The menu's buttons in the real program under a private X server: the
// pointer over "how to play" shows its hover picture, a press its pressed
// picture, and the click opens the help dialog over the darkened menu.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "support/bmp_fixture.h"
#include "x_session.h"

namespace {
// "how to play": menu button 0, 189 x 53, cells of its sheet row 0.
constexpr int kButtonX = 527, kButtonY = 413, kButtonW = 189, kButtonH = 53;
// The help dialog: 630 x 490, centred 20 pixels above the middle.
constexpr int kDialogX = 85, kDialogY = 35;

// Whether the window shows the sheet's cell (column) of button 0 wherever the
// cell is not transparent.
bool Shows_Cell(const Surface& shot, const Surface& sheet, int column) {
  for (int y = 0; y < kButtonH; ++y)
    for (int x = 0; x < kButtonW; ++x) {
      Pixel p = sheet.At(column * kButtonW + x, y);
      if (p != kWhite && shot.At(kButtonX + x, kButtonY + y) != p) return false;
    }
  return true;
}

int Cell_Differences(const Surface& sheet, int a, int b) {
  int n = 0;
  for (int y = 0; y < kButtonH; ++y)
    for (int x = 0; x < kButtonW; ++x) n += sheet.At(a * kButtonW + x, y) != sheet.At(b * kButtonW + x, y);
  return n;
}

// The whole menu is up once the curtain has reached the window's edges.
bool Menu_Shown(const Surface& shot, const Surface& menu, const Surface& sheet) {
  return shot.Width() == 800 && shot.At(2, 300) == menu.At(2, 300) && shot.At(797, 300) == menu.At(797, 300) &&
         Shows_Cell(shot, sheet, 0);
}

bool Near(int a, int b) { return a - b <= 1 && b - a <= 1; }

// The menu under a darkening dialog: each colour byte at 196/255.
bool Darkened(Pixel shot, Pixel menu) {
  auto dark = [](int c) { return c * 196.0 / 255.0; };
  return Near(Red(shot), int(dark(Red(menu)) + 0.5)) && Near(Green(shot), int(dark(Green(menu)) + 0.5)) &&
         Near(Blue(shot), int(dark(Blue(menu)) + 0.5));
}

bool Dialog_Corner_Shown(const Surface& shot, const Surface& misc) {
  for (int y = 0; y < 51; ++y)
    for (int x = 0; x < 54; ++x)
      if (shot.At(kDialogX + x, kDialogY + y) != misc.At(504 + x, y)) return false;
  return true;
}
// The real program in a window of a private X server, with its menu up.
class InputE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string build = Build_Folder();
    sheet = Load_Picture(build + "/bin/images/mnubtn.bmp");
    menu = Load_Picture(build + "/generated/embedded/menu.bmp");
    misc = Load_Picture(build + "/generated/embedded/misc.bmp");
    ASSERT_FALSE(sheet.Empty() || menu.Empty() || misc.Empty());
    ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
    window = x.Launch_Windowed(build, home.Path());
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x.Wait_For(window, 30, [&](const Surface& s) { return Menu_Shown(s, menu, sheet); })) << "no menu";
    left = x.Last_X(), top = x.Last_Y();
  }
  void TearDown() override {
    if (!window) return;
    x.Request_Close(window);
    auto status = x.Wait_Exit(20);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
  }
  // BRIVALE_KEEP_SHOTS names a folder that receives the screenshots checked.
  static void Keep(const std::optional<Surface>& shot, const std::string& name) {
    const char* keep = std::getenv("BRIVALE_KEEP_SHOTS");
    if (keep && shot) Write_Bytes(std::string(keep) + "/" + name + ".bmp", Encode_Bmp(*shot));
  }

  Surface sheet, menu, misc;
  TempFolder home;
  XSession x;
  Window window = 0;
  int left = 0, top = 0;  // the window on the screen
};
}  // namespace

TEST_F(InputE2E, MenuButtonHoverPressAndClickOpenTheHelpDialog) {
  // The three looks of the button differ, so each check below can fail.
  ASSERT_GT(Cell_Differences(sheet, 0, 1), 100);
  ASSERT_GT(Cell_Differences(sheet, 1, 2), 100);

  ASSERT_TRUE(x.Move(left + kButtonX + kButtonW / 2, top + kButtonY + kButtonH / 2));
  auto hover = x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Cell(s, sheet, 1); });
  EXPECT_TRUE(hover) << "no hover look";
  Keep(hover, "input_hover");
  ASSERT_TRUE(x.Button_Down(1));
  auto pressed = x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Cell(s, sheet, 2); });
  EXPECT_TRUE(pressed) << "no pressed look";
  Keep(pressed, "input_pressed");
  ASSERT_TRUE(x.Button_Up(1));
  auto dialog = x.Wait_For(window, 10, [&](const Surface& s) { return Dialog_Corner_Shown(s, misc); });
  ASSERT_TRUE(dialog) << "the help dialog did not open";
  Keep(dialog, "input_dialog");
  EXPECT_TRUE(Darkened(dialog->At(10, 590), menu.At(10, 590)));
  EXPECT_TRUE(Darkened(dialog->At(790, 10), menu.At(790, 10)));
}

TEST_F(InputE2E, APressOnTheEdgeMovesTheWindowWithThePointer) {
  // Grabbed 5 pixels in from the left edge, carried 100 right and 50 down.
  ASSERT_TRUE(x.Move(left + 5, top + 300));
  ASSERT_TRUE(x.Button_Down(1));
  for (int step = 1; step <= 10; ++step) {
    ASSERT_TRUE(x.Move(left + 5 + 10 * step, top + 300 + 5 * step));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  ASSERT_TRUE(x.Button_Up(1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface&) { return x.Last_X() == left + 100 && x.Last_Y() == top + 50; }))
      << "the window is at (" << x.Last_X() << ", " << x.Last_Y() << ")";

  // The window takes input as before at its new place.
  ASSERT_TRUE(x.Move(x.Last_X() + kButtonX + kButtonW / 2, x.Last_Y() + kButtonY + kButtonH / 2));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Cell(s, sheet, 1); })) << "no hover look";
}
