// The real program in a private X server: the loading screen, then the menu
// revealed by the curtain; a window-manager close request ends it and the
// settings file holds the eight options in their order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace

TEST(StartupE2E, LoadingScreenThenMenuThenCloseWritesTheOptions) {
  const std::string build = Build_Folder();
  const Surface misc = Load(build + "/generated/embedded/misc.bmp");
  const Surface menu = Load(build + "/generated/embedded/menu.bmp");
  ASSERT_FALSE(misc.Empty());
  ASSERT_FALSE(menu.Empty());

  TempFolder home;
  // Windowed, so the window shows the picture 1:1 (full screen is the default
  // on a larger desktop and scales it).
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(build, home.Path(), "brivale", {}, "Music Volume=35\n");
  ASSERT_NE(window, 0u) << "no window named Brivale";

  // The loading screen: the loading word on black, at its place.
  auto loading = x.Wait_For(window, 20, [&](const Surface& s) {
    return Same_Area(s, 329, 286, misc, 383, 632, 128, 34);
  });
  ASSERT_TRUE(loading) << "the loading word never appeared";
  EXPECT_EQ(loading->At(20, 20), kBlack);
  EXPECT_EQ(loading->At(780, 580), kBlack);
  EXPECT_EQ(x.Last_X(), 112) << "windowed and centred on a 1024 x 768 desktop";
  EXPECT_EQ(x.Last_Y(), 84);

  // Then the menu picture, whole.
  auto shown = x.Wait_For(window, 20, [&](const Surface& s) { return Menu_Mismatches(s, menu) == 0; });
  if (!shown) {
    auto last = x.Capture(window);
    FAIL() << "the menu picture never appeared whole; mismatches in the last shot: "
           << (last ? Menu_Mismatches(*last, menu) : -1);
  }

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end after the close request";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(Read_Text(home / "config/Brivale/Brivale.ini"),
            "[Options]\n"
            "Full Screen=False\n"
            "Sound Volume=75\n"
            "Music Volume=35\n"
            "Internet Always Connected=False\n"
            "Show Hints=True\n"
            "Custom Cursors=True\n"
            "Upload result to Internet=True\n"
            "Show Start New Game Message=0\n");
}
