// The Hall of Fame screen in the real program: opened from the menu, its
// list drawn row by row; the Internet tab ends in the "error" dialog, whose
// OK brings the same local list back; the back button and Esc return to the
// menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>

#include "common/conventions.h"
#include "e2e_support.h"
#include "gfx/pictures.h"
#include "support/bmp_fixture.h"
#include "server/fake_listener.h"
#include "server/hofd_process.h"
#include "x_session.h"

namespace {
// Menu button 1 (Hall of Fame) at (441, 470), 189 x 53.
constexpr int kMenuHofX = 441 + 94, kMenuHofY = 470 + 26;
// Hall of Fame buttons (139 x 50) at y 497: Internet tab at 227, back at 593.
constexpr int kInternetX = 227 + 70, kBackX = 593 + 70, kHofButtonY = 497 + 25;
// The "error" dialog at (100, 115), 600 wide: title 4 of the headers centred
// with its top at 52, its text in font 4 from (60, 90) to the last line at
// (60, 200), its OK button at (230, 240).
constexpr int kErrorX = 100, kErrorY = 115, kErrorWidth = 600;
constexpr int kErrorTitle = 4, kErrorTitleTop = 52;
constexpr int kErrorOkX = kErrorX + 230 + 70, kErrorOkY = kErrorY + 240 + 25;
constexpr Rect kList{90, 169, 620, 290};

// The picture's top band, which nothing covers unless a dialog darkens it.
bool Top_Is(const Surface& shot, const Surface& picture) {
  if (shot.Width() != 800 || shot.Height() != 600) return false;
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 800; x += 3)
      if (shot.At(x, y) != picture.At(x, y)) return false;
  return true;
}

// Some text stands in the row band of rank r (1..15).
bool Row_Drawn(const Surface& shot, const Surface& hof, int rank) {
  const int top = 164 + 19 * (rank - 1) + 5;
  for (int y = top; y < top + 14; ++y)
    for (int x = kList.x; x < kList.Right(); ++x)
      if (shot.At(x, y) != hof.At(x, y)) return true;
  return false;
}

// The "error" dialog stands in its place: its title picture and the first
// and last lines of its text.
bool Shows_Error_Dialog(const Surface& shot, const cSpriteBitmaps& headers) {
  Surface title(headers.CellWidth(), headers.CellHeight(), kMagenta);
  headers.DirectBltSprite(title, 0, 0, kErrorTitle);
  for (int y = 0; y < title.Height(); ++y)
    for (int x = 0; x < title.Width(); ++x)
      if (!headers.Mask(headers.CellX(kErrorTitle) + x, headers.CellY(kErrorTitle) + y)) title.At(x, y) = kMagenta;
  const int title_x = kErrorX + int(Round_Div(kErrorWidth - headers.CellWidth(), 2));
  return Shows_Ink(shot, title, title_x, kErrorY + kErrorTitleTop) &&
         Shows_Text(shot, "Unable to communicate with Brivale's Hall of Fame", kErrorX + 60, kErrorY + 90, 4) &&
         Shows_Text(shot, "Only local Hall of Fame is available.", kErrorX + 60, kErrorY + 200, 4);
}

bool Same_List(const Surface& a, const Surface& b) { return Same_Area(a, kList.x, kList.y, b, kList.x, kList.y, kList.w, kList.h); }
// The program started in `home`, its menu up, then a click on its Hall of
// Fame button; `left` and `top` are the window's place on the screen, and
// `listed` the first shot with all 15 rows drawn (none when they never were).
struct HofOpened {
  Window window = 0;
  int left = 0, top = 0;
  std::optional<Surface> listed;
};
void Open_Hall_Of_Fame(XSession& x, const std::string& home, const Surface& menu, const Surface& hof,
                       HofOpened& opened) {
  opened.window = x.Launch_Windowed(Build_Folder(), home);
  ASSERT_NE(opened.window, 0u);
  ASSERT_TRUE(x.Wait_For(opened.window, 30, [&](const Surface& s) { return Top_Is(s, menu); })) << "no menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the curtain ends
  auto menu_shot = x.Capture(opened.window);
  ASSERT_TRUE(menu_shot);
  Save_Shot(*menu_shot, "menu");  // the software centre's picture of the menu
  opened.left = x.Last_X(), opened.top = x.Last_Y();
  ASSERT_TRUE(x.Click(opened.left + kMenuHofX, opened.top + kMenuHofY, 1));
  opened.listed =
      x.Wait_For(opened.window, 15, [&](const Surface& s) { return Top_Is(s, hof) && Row_Drawn(s, hof, 15); });
}
}  // namespace

TEST(HofScreenE2E, TheInternetTabFallsBackToTheSameLocalList) {
  const std::string build = Build_Folder();
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  const Surface hof = Load_Picture(build + "/generated/embedded/hof.bmp");
  ASSERT_FALSE(menu.Empty() || hof.Empty());
  cSpriteBitmaps headers;
  ASSERT_TRUE(headers.CreateFromFile(build + "/bin/images/headers.bmp", 1, 13, "", kMagenta));
  TempFolder home;
  // A server address where nothing listens: the fetch fails at once.
  setenv("BRIVALE_HOF_SERVER", ("http://127.0.0.1:" + std::to_string(hofd_test::Closed_Port())).c_str(), 1);
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  HofOpened opened;
  ASSERT_NO_FATAL_FAILURE(Open_Hall_Of_Fame(x, home.Path(), menu, hof, opened));
  Window window = opened.window;
  const int left = opened.left, top = opened.top;
  auto listed = opened.listed;
  ASSERT_TRUE(listed) << "the Hall of Fame list did not appear";
  EXPECT_TRUE(Row_Drawn(*listed, hof, 1));
  Save_Shot(*listed, "hof_local_list");

  ASSERT_TRUE(x.Click(left + kInternetX, top + kHofButtonY, 1));
  auto error = x.Wait_For(window, 10, [&](const Surface& s) { return Shows_Error_Dialog(s, headers); });
  if (!error) {
    if (auto last = x.Capture(window)) Save_Shot(*last, "hof_no_error_dialog");
    FAIL() << "the \"error\" dialog did not appear (e2e-shots/hof_no_error_dialog)";
  }
  EXPECT_FALSE(Top_Is(*error, hof)) << "the \"error\" dialog did not darken the screen";
  ASSERT_TRUE(x.Click(left + kErrorOkX, top + kErrorOkY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Top_Is(s, hof) && Same_List(s, *listed); }))
      << "the local list did not come back as it was";

  ASSERT_TRUE(x.Click(left + kBackX, top + kHofButtonY, 1));
  EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Top_Is(s, menu); })) << "no way back to the menu";

  // Esc is the way back too, once the list is up and while it is drawn.
  for (int rows : {15, 1}) {
    SCOPED_TRACE(rows == 15 ? "list drawn" : "list being drawn");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the curtain ends
    ASSERT_TRUE(x.Click(left + kMenuHofX, top + kMenuHofY, 1));
    ASSERT_TRUE(x.Wait_For(window, 15, [&](const Surface& s) { return Top_Is(s, hof) && Row_Drawn(s, hof, rows); }))
        << "the Hall of Fame did not open again";
    ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
    EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Top_Is(s, menu); })) << "Esc did not go back";
  }

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

// With no server set anywhere, the Internet tab says so in the list area and
// how one is set; no dialog opens, and Esc still goes back to the menu.
TEST(HofScreenE2E, WithNoServerSetTheInternetTabSaysSo) {
  const std::string build = Build_Folder();
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  const Surface hof = Load_Picture(build + "/generated/embedded/hof.bmp");
  ASSERT_FALSE(menu.Empty() || hof.Empty());
  TempFolder home;  // its own settings file: no [Online] section
  unsetenv("BRIVALE_HOF_SERVER");
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  HofOpened opened;
  ASSERT_NO_FATAL_FAILURE(Open_Hall_Of_Fame(x, home.Path(), menu, hof, opened));
  ASSERT_TRUE(opened.listed) << "the Hall of Fame list did not appear";
  ASSERT_TRUE(x.Click(opened.left + kInternetX, opened.top + kHofButtonY, 1));
  Load_Game_Fonts();
  const std::string first = "No Internet Hall of Fame is set, so nothing is fetched or sent.";
  const std::string last = "BRIVALE_HOF_SERVER=http://hof.example.org";
  const int centre = kList.x + kList.w / 2;
  auto notice = x.Wait_For(opened.window, 10, [&](const Surface& s) {
    return Top_Is(s, hof) && Shows_Text(s, first, Centred_Text_Left(first, centre, 4), 190, 4) &&
           Shows_Text(s, last, Centred_Text_Left(last, centre, 4), 362, 4);
  });
  if (!notice) {
    if (auto shot = x.Capture(opened.window)) Save_Shot(*shot, "hof_no_server_missing");
    FAIL() << "the notice did not appear (e2e-shots/hof_no_server_missing)";
  }
  Save_Shot(*notice, "hof_no_server");
  ASSERT_TRUE(x.Run_Xdotool({"key", "Escape"}));
  EXPECT_TRUE(x.Wait_For(opened.window, 10, [&](const Surface& s) { return Top_Is(s, menu); })) << "Esc did not go back";
  x.Request_Close(opened.window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

namespace {
// Runs a brivale-sim script; its output.
}  // namespace

TEST(HofScreenE2E, TheInternetTabShowsTheServersTable) {
  const std::string build = Build_Folder();
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  const Surface hof = Load_Picture(build + "/generated/embedded/hof.bmp");
  ASSERT_FALSE(menu.Empty() || hof.Empty());
  hofd_test::TempFolder server_folder;
  hofd_test::HofdProcess server(server_folder.Path() + "/hof.sqlite");
  ASSERT_TRUE(server.Running()) << server.Log();
  setenv("BRIVALE_HOF_SERVER", ("http://127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
  // A result on the server, sent by the game's own client code: the best of
  // the Adventure Game there.
  std::string sent = Run_Sim("hof upload Morgana 90000 0 20 2 4711 815\n", "e2e-hof");
  ASSERT_NE(sent.find("upload ok"), std::string::npos) << sent << server.Log();

  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  HofOpened opened;
  ASSERT_NO_FATAL_FAILURE(Open_Hall_Of_Fame(x, home.Path(), menu, hof, opened));
  Window window = opened.window;
  const int left = opened.left, top = opened.top;
  ASSERT_TRUE(opened.listed) << "the Hall of Fame list did not appear";
  ASSERT_TRUE(x.Click(left + kInternetX, top + kHofButtonY, 1));
  // Rank 1 of the Adventure Game: the name at x 113, the score right-aligned
  // on x 359, both in the list's font 4 at y 164.
  Load_Game_Fonts();
  const std::string score = "90,000";
  auto shown = x.Wait_For(window, 20, [&](const Surface& s) {
    return Shows_Text(s, "Morgana", 113, 164, 4) && Shows_Text(s, score, 359 - Text_Width(score, 4), 164, 4);
  });
  if (!shown) {
    if (auto last = x.Capture(window)) Save_Shot(*last, "hof_internet_missing");
    FAIL() << "the server's best result is not on the Internet tab (e2e-shots/hof_internet_missing)\n" << server.Log();
  }
  Save_Shot(*shown, "hof_internet_tab");
  EXPECT_NE(server.Log().find("GET\" \"/brivale/hof_data.txt\" 200"), std::string::npos) << server.Log();
  x.Request_Close(window);
  EXPECT_TRUE(x.Wait_Exit(20));
}
