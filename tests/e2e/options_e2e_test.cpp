// The options dialog in the real program: opened from the menu, "Show Help"
// cleared and taken over with OK, opened again and cancelled; each time the
// menu comes back as it was, and the settings file written at the end holds
// the new value. The volume bars with SDL's silent device and with no usable
// sound device at all (the message then comes once, over the menu); F11 and
// the stored "Full Screen".
#include <gtest/gtest.h>

#include <cmath>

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
// The message of a computer without sound: 560 x 210, centred 20 pixels
// above the middle, its OK button in the middle of its row.
constexpr int kNoSoundX = 120, kNoSoundY = 175;
constexpr int kNoSoundOkX = kNoSoundX + 210 + 69, kNoSoundOkY = kNoSoundY + 120 + 25;
// The volume bars' bullets travel from x 127 of the dialog, at y 113 (sound)
// and 178 (music), (184 - bullet width) / 100 pixels a step.
constexpr int kBulletX = 184 + 127, kSoundBulletY = 20 + 113, kMusicBulletY = 20 + 178;

// The real program from its menu on, with the options dialog's pictures.
class OptionsSoundE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    misc = Load_Picture(build + "/generated/embedded/misc.bmp");
    menu = Load_Picture(build + "/generated/embedded/menu.bmp");
    bullets = Load_Picture(build + "/bin/images/scrbull.bmp");
    ASSERT_FALSE(misc.Empty() || menu.Empty() || bullets.Empty());
    ASSERT_TRUE(x.Start(1024, 768)) << "Xvfb could not be started";
  }
  void Launch(const std::string& audio_driver) {
    window = x.Launch_Windowed(build, home.Path(), "brivale", {}, "", audio_driver);
    ASSERT_NE(window, 0u);
  }
  // The value (1..101) a bar's bullet stands for, 0 when no bullet is seen.
  int Bar_Value(const Surface& shot, int bullet_y) const {
    const int w = bullets.Width() / 2, h = bullets.Height();
    const double step = (184.0 - w) / 100.0;
    for (int x = kBulletX; x <= kBulletX + 184 - w; ++x)
      for (int cell = 0; cell < 2; ++cell) {
        bool same = true;
        for (int py = 0; py < h && same; ++py)
          for (int px = 0; px < w && same; ++px) {
            Pixel p = bullets.At(cell * w + px, py);
            same = p == kMagenta || shot.At(x + px, bullet_y + py) == p;
          }
        if (same) return 1 + int(std::lround((x - kBulletX) / step));
      }
    return 0;
  }
  // Opens the options from the menu; the shot once both bullets are seen.
  std::optional<Surface> Open_Options() {
    x.Click(left + kMenuOptionsX, top + kMenuOptionsY, 1);
    return x.Wait_For(window, 10, [&](const Surface& s) {
      return Bar_Value(s, kSoundBulletY) > 0 && Bar_Value(s, kMusicBulletY) > 0;
    });
  }
  // Takes a bar's bullet (standing on `value`) and drags it `dx` pixels.
  void Drag_Bullet(int bullet_y, int value, int dx) {
    const double step = (184.0 - bullets.Width() / 2) / 100.0;
    const int bx = left + kBulletX + int(std::lround((value - 1) * step)) + 8, by = top + bullet_y + 10;
    x.Run_Xdotool({"mousemove", std::to_string(bx), std::to_string(by), "mousedown", "1", "sleep", "0.1", "mousemove",
                   std::to_string(bx + dx / 2), std::to_string(by), "sleep", "0.1", "mousemove",
                   std::to_string(bx + dx), std::to_string(by), "sleep", "0.1", "mouseup", "1"});
  }
  void Close_And_Expect(const std::vector<std::string>& lines) {
    x.Request_Close(window);
    auto status = x.Wait_Exit(20);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
    const std::string ini = Read_Text(home / "config/Brivale/Brivale.ini");
    for (const std::string& line : lines) EXPECT_NE(ini.find(line + "\n"), std::string::npos) << line << " in\n" << ini;
  }
  // Both bars on the stored volumes; the sound bar dragged to the left, the
  // value it shows is taken with OK and the menu comes back. Returns the new
  // sound volume.
  int Change_Sound_Volume() {
    auto shot = Open_Options();
    EXPECT_TRUE(shot) << "the options dialog showed no volume bars";
    if (!shot) return 0;
    EXPECT_EQ(Bar_Value(*shot, kSoundBulletY), 75);
    EXPECT_EQ(Bar_Value(*shot, kMusicBulletY), 60);
    Drag_Bullet(kSoundBulletY, 75, -40);
    int moved = 0;
    x.Wait_For(window, 5, [&](const Surface& s) {
      moved = Bar_Value(s, kSoundBulletY);
      return moved > 0 && moved < 75;
    });
    EXPECT_GT(moved, 40);
    EXPECT_LT(moved, 75) << "the sound bar did not follow the drag";
    x.Click(left + kOkX, top + kButtonY, 1);
    EXPECT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Menu_Back(s, menu); })) << "no menu after OK";
    return moved;
  }

  const std::string build = Build_Folder();
  Surface misc, menu, bullets;
  TempFolder home;
  XSession x;
  Window window = 0;
  int left = 0, top = 0;
};
}  // namespace

TEST_F(OptionsSoundE2E, SilentDeviceNoMessageAndTheBarsMove) {
  Launch("dummy");
  ASSERT_TRUE(x.Wait_For(window, 30, [&](const Surface& s) { return Menu_Back(s, menu); })) << "no menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  auto shot = x.Capture(window);
  ASSERT_TRUE(shot);
  left = x.Last_X(), top = x.Last_Y();
  EXPECT_TRUE(Menu_Back(*shot, menu)) << "something covers the menu";
  EXPECT_FALSE(Dialog_Corner_At(*shot, misc, kNoSoundX, kNoSoundY));
  const int sound = Change_Sound_Volume();
  Close_And_Expect({"Sound Volume=" + std::to_string(sound), "Music Volume=60"});
}

TEST_F(OptionsSoundE2E, NoSoundDeviceTheMessageOnceThenTheBarsStillWork) {
  Launch("no-such-audio-driver");
  auto shot = x.Wait_For(window, 30, [&](const Surface& s) { return Dialog_Corner_At(s, misc, kNoSoundX, kNoSoundY); });
  ASSERT_TRUE(shot) << "no message about the missing sound card";
  Save_Shot(*shot, "no_sound_card");
  left = x.Last_X(), top = x.Last_Y();
  EXPECT_FALSE(Menu_Back(*shot, menu)) << "the menu is darkened under the message";

  x.Click(left + kNoSoundOkX, top + kNoSoundOkY, 1);
  ASSERT_TRUE(x.Wait_For(window, 10, [&](const Surface& s) { return Menu_Back(s, menu); })) << "OK left the message up";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  shot = x.Capture(window);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Menu_Back(*shot, menu)) << "the message came back";
  const int sound = Change_Sound_Volume();
  // Said once: the menu stays free after the options too.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  shot = x.Capture(window);
  ASSERT_TRUE(shot);
  EXPECT_FALSE(Dialog_Corner_At(*shot, misc, kNoSoundX, kNoSoundY));
  Close_And_Expect({"Sound Volume=" + std::to_string(sound), "Music Volume=60"});
}

// F11 on the menu switches full screen on; the settings keep it.
TEST_F(OptionsSoundE2E, F11IsStoredAsFullScreen) {
  Launch("dummy");
  ASSERT_TRUE(x.Wait_For(window, 30, [&](const Surface& s) { return Menu_Back(s, menu); })) << "no menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ASSERT_TRUE(x.Run_Xdotool({"key", "F11"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Close_And_Expect({"Full Screen=True"});
}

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
