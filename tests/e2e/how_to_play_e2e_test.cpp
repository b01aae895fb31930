// "how to play" in the real program under a private X server: opened from the
// menu on page 1, "next" shows page 2, "previous" page 1 again, and Esc closes
// it and gives the menu its own colours back.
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

// The dialog, 630 x 490 centred 20 pixels above the middle; its page picture
// at (54, 87); its row of buttons at y 405.
constexpr int kDialogX = 85, kDialogY = 35;
constexpr int kPictureX = kDialogX + 54, kPictureY = kDialogY + 87;
constexpr int kButtonCentreY = kDialogY + 405 + 25;
constexpr int kNextCentreX = kDialogX + 330 + 69;     // page 1: close, next
constexpr int kPreviousCentreX = kDialogX + 76 + 69;  // pages 2..7: previous, close, next
// The menu button "how to play".
constexpr int kMenuButtonCentreX = 527 + 94, kMenuButtonCentreY = 413 + 26;

// Whether the window shows the page picture, checked on a grid of points.
bool Shows_Page(const Surface& shot, const Surface& page) {
  for (int y = 0; y < page.Height(); y += 13)
    for (int x = 0; x < page.Width(); x += 17)
      if (shot.At(kPictureX + x, kPictureY + y) != page.At(x, y)) return false;
  return true;
}

// Points of the menu picture that no button or text covers, two of them
// under the dialog.
bool Shows_Menu(const Surface& shot, const Surface& menu) {
  for (auto [x, y] : {std::pair{10, 590}, {400, 150}, {300, 250}, {790, 10}})
    if (shot.At(x, y) != menu.At(x, y)) return false;
  return true;
}
}  // namespace

TEST(HowToPlayE2E, PagesForwardAndBackThenEscCloses) {
  const std::string build = Build_Folder();
  const Surface menu = Load(build + "/generated/embedded/menu.bmp");
  const Surface page1 = Load(build + "/generated/embedded/help1.bmp");
  const Surface page2 = Load(build + "/generated/embedded/help2.bmp");
  ASSERT_FALSE(menu.Empty() || page1.Empty() || page2.Empty());
  ASSERT_FALSE(Shows_Page(page1, page2)) << "the two pages must differ for the checks to mean anything";

  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(build, home.Path());
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Wait_For(window, 30, [&](const Surface& s) { return s.Width() == 800 && Shows_Menu(s, menu); }))
      << "no menu";
  const int left = x.Last_X(), top = x.Last_Y();

  ASSERT_TRUE(x.Click(left + kMenuButtonCentreX, top + kMenuButtonCentreY, 1));
  ASSERT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Page(s, page1); })) << "no page 1";

  ASSERT_TRUE(x.Click(left + kNextCentreX, top + kButtonCentreY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Page(s, page2); })) << "next: no page 2";

  ASSERT_TRUE(x.Click(left + kPreviousCentreX, top + kButtonCentreY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Page(s, page1); })) << "previous: no page 1";

  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  auto closed = x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Menu(s, menu); });
  EXPECT_TRUE(closed) << "Esc did not close the dialog";
  if (const char* keep = std::getenv("BRIVALE_KEEP_SHOTS"); keep && closed)
    Write_Bytes(std::string(keep) + "/how_to_play_closed.bmp", Encode_Bmp(*closed));

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}
