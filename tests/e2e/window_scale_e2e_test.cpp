// The window on large screens, in the real program under a private X server:
// the picture k times as large with each pixel a sharp k x k block, the
// window centred, and a click at the scaled place of the "how to play" button
// opening its dialog. Full screen on a screen that is a whole multiple of the
// picture is sharp too, whatever the window's own scale.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "support/bmp_fixture.h"
#include "x_session.h"

namespace {
// "how to play": menu button 0 at (527, 413), 189 x 53, cells of its sheet row 0.
constexpr int kButtonX = 527, kButtonY = 413, kButtonW = 189, kButtonH = 53;
// The help dialog's top-left corner.
constexpr int kDialogX = 85, kDialogY = 35;

// Every k x k block of the area shows one colour.
bool Sharp_Blocks(const Surface& shot, const Rect& area, int k) {
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x)
      if (shot.At(x, y) != shot.At(area.x + (x - area.x) / k * k, area.y + (y - area.y) / k * k)) return false;
  return true;
}

// The 800 x 600 picture the area shows, one pixel of each block.
Surface Picture_Of(const Surface& shot, const Rect& area, int k) {
  Surface picture(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) picture.At(x, y) = shot.At(area.x + x * k, area.y + y * k);
  return picture;
}

// The whole menu is up (the curtain has reached the edges) with button 0 in
// its resting look.
bool Menu_Shown(const Surface& picture, const Surface& menu, const Surface& sheet) {
  if (picture.At(2, 300) != menu.At(2, 300) || picture.At(797, 300) != menu.At(797, 300)) return false;
  for (int y = 0; y < kButtonH; ++y)
    for (int x = 0; x < kButtonW; ++x) {
      Pixel p = sheet.At(x, y);
      if (p != kWhite && picture.At(kButtonX + x, kButtonY + y) != p) return false;
    }
  return true;
}

struct Case {
  int screen_w, screen_h;
  std::string options;  // lines added to the settings file
  bool full_screen;
  int factor;
};

std::string Name(const Case& c) {
  return std::to_string(c.screen_w) + "x" + std::to_string(c.screen_h) + (c.full_screen ? "_full" : "_window") +
         "_x" + std::to_string(c.factor);
}

void Run_Case(const Case& c) {
  SCOPED_TRACE(Name(c));
  const std::string build = Build_Folder();
  const Surface sheet = Load_Picture(build + "/bin/images/mnubtn.bmp");
  const Surface menu = Load_Picture(build + "/generated/embedded/menu.bmp");
  const Surface misc = Load_Picture(build + "/generated/embedded/misc.bmp");
  ASSERT_FALSE(sheet.Empty() || menu.Empty() || misc.Empty());
  TempFolder home;
  XSession x;
  ASSERT_TRUE(x.Start(c.screen_w, c.screen_h)) << "Xvfb could not be started";
  Window window = x.Launch_Windowed(build, home.Path(), "brivale", {}, c.options);
  ASSERT_NE(window, 0u);

  const int k = c.factor;
  const int window_w = c.full_screen ? c.screen_w : 800 * k, window_h = c.full_screen ? c.screen_h : 600 * k;
  const Rect area = c.full_screen ? Picture_Area_In(window_w, window_h) : Rect{0, 0, window_w, window_h};
  ASSERT_EQ(area.w, 800 * k);
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) {
    return s.Width() == window_w && s.Height() == window_h && Menu_Shown(Picture_Of(s, area, k), menu, sheet);
  });
  if (!shot) {
    if (auto last = x.Capture(window)) {
      Save_Shot(*last, "window_scale_" + Name(c) + "_missing");
      ADD_FAILURE() << "no menu in a " << window_w << " x " << window_h << " window; the window is "
                    << last->Width() << " x " << last->Height();
    }
    FAIL() << "no menu";
  }
  Save_Shot(*shot, "window_scale_" + Name(c) + "_menu");
  EXPECT_TRUE(Sharp_Blocks(*shot, area, k)) << "the picture is not drawn in sharp " << k << " x " << k << " blocks";
  // Centred on the screen (full screen: covering it).
  EXPECT_EQ(x.Last_X(), (c.screen_w - window_w) / 2);
  EXPECT_EQ(x.Last_Y(), (c.screen_h - window_h) / 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the curtain ends

  // A click where the button's middle shows.
  const int left = x.Last_X() + area.x, top = x.Last_Y() + area.y;
  ASSERT_TRUE(x.Click(left + (kButtonX + kButtonW / 2) * k + k / 2, top + (kButtonY + kButtonH / 2) * k + k / 2, 1));
  auto dialog = x.Wait_For(window, 10, [&](const Surface& s) {
    return s.Width() == window_w && Dialog_Corner_At(Picture_Of(s, area, k), misc, kDialogX, kDialogY);
  });
  ASSERT_TRUE(dialog) << "the help dialog did not open";
  Save_Shot(*dialog, "window_scale_" + Name(c) + "_dialog");
  EXPECT_TRUE(Sharp_Blocks(*dialog, area, k));

  x.Request_Close(window);
  auto status = x.Wait_Exit(20);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
}
}  // namespace

// Bare Xvfb has no panels: the whole screen is usable.
TEST(WindowScaleE2E, TheWindowIsTheLargestWholeMultipleThatFitsAndTakesClicksAtItsScaledPlaces) {
  for (const Case& c : {Case{1920, 1080, "", false, 1}, Case{3840, 2160, "", false, 3}}) Run_Case(c);
}

TEST(WindowScaleE2E, ThePlayersScaleIsKeptWhereItFitsAndFullScreenOnAMultipleIsSharp) {
  for (const Case& c : {Case{3840, 2160, "[Display]\nWindowScale=2\n", false, 2},
                        Case{1600, 1200, "Full Screen=True\n[Display]\nWindowScale=1\n", true, 2}})
    Run_Case(c);
}
