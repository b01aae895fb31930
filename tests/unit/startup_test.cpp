// The whole start-up and shutdown, headless: a null display, the virtual
// clock, the real pictures of the build's program folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/frm_start.h"
#include "app/messages.h"
#include "audio/audio_library.h"
#include "audio/music.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/dialog_windows.h"
#include "gfx/fonts.h"
#include "gfx/pictures.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "persist/data_folder.h"
#include "platform/embedded.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "screens/dialog_flow.h"
#include "screens/screen_flow.h"
#include "screens/sound_card_dialog.h"
#include "support/bmp_fixture.h"

namespace {
// Keeps the last picture the window showed while the loading screen was up,
// and when (on the test's clock) the window was shown and the loading word
// first reached the screen. With `expose_on_show` the window is exposed as
// soon as it is shown, as an X server does.
class RecordingDisplay : public NullDisplay {
 public:
  explicit RecordingDisplay(const VirtualClock& clock) : clock_(clock) {}
  void Show_Window() override {
    NullDisplay::Show_Window();
    shown_us = clock_.Now_Us();
    if (expose_on_show) {
      InputEvent e;
      e.kind = InputEvent::Expose;
      events.push_back(e);
    }
  }
  void Present() override {
    if (Flags.Loading && Stage.Picture().Empty() && !Front().Dirty().Empty()) {
      loading_frame = Front();
      if (loading_word_us < 0 && Front().At(329 + 64, 286 + 17) != kBlack) loading_word_us = clock_.Now_Us();
    }
    NullDisplay::Present();
  }
  Surface loading_frame;
  bool expose_on_show = false;
  std::int64_t shown_us = -1, loading_word_us = -1;

 private:
  const VirtualClock& clock_;
};

std::string Program_Folder() {
  const char* bin = std::getenv("BRIVALE_BIN");
  return bin ? bin : "bin";
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_App_State();
    Timing = {};
    Stage = cBitmap();
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    Data_Folders = {};
    ProgramFolder = Program_Folder();
    display.desktop_width = 1024;
    display.desktop_height = 768;
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    Timing = {};
  }
  frmStart& Start(const std::string& settings_text) {
    Write_Bytes(home / "Brivale.ini", std::vector<std::uint8_t>(settings_text.begin(), settings_text.end()));
    form = std::make_unique<frmStart>(display, clock, SettingsStore(home / "Brivale.ini"));
    form->Form_Initialize();
    start_us = clock.Now_Us();
    form->Form_Load();
    return *form;
  }
  void Run_For(int ms) {
    for (int i = 0; i < ms; ++i) {
      clock.Advance_Us(1000);
      form->Do_Events();
    }
  }
  TempFolder home;
  VirtualClock clock;
  RecordingDisplay display{clock};
  std::unique_ptr<frmStart> form;
  std::int64_t start_us = 0;
};

InputEvent Event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
}  // namespace

TEST_F(StartupTest, LoadingScreenThenMenuThenOptionsWrittenInOrder) {
  frmStart& f = Start("[Options]\nFull Screen=False\nSound Volume=250\nMusic Volume=abc\nShow Hints=yes\n");

  // The loading screen: black, the loading word from the misc picture, the indicator.
  cBitmap misc;
  ASSERT_TRUE(misc.CreateFromPicture(Embedded_Resource("misc")));
  const Surface& loading = display.loading_frame;
  ASSERT_FALSE(loading.Empty());
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 128; ++x) ASSERT_EQ(loading.At(329 + x, 286 + y), misc.Picture().At(383 + x, 632 + y));
  EXPECT_EQ(loading.At(10, 10), kBlack);
  EXPECT_EQ(loading.At(700, 500), kBlack);
  bool indicator_matches_a_frame = false;
  for (int frame = 0; frame < 3; ++frame) {
    bool same = true;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 16; ++x)
        same &= loading.At(460 + x, 307 + y) == misc.Picture().At(512 + x, 632 + 8 * frame + y);
    indicator_matches_a_frame |= same;
  }
  EXPECT_TRUE(indicator_matches_a_frame);

  // At least 1.5 s of loading, then the menu revealed in full.
  EXPECT_GE(clock.Now_Us() - start_us, 1500 * 1000);
  cBitmap menu;
  ASSERT_TRUE(menu.CreateFromPicture(Embedded_Resource("menu")));
  for (int y = 0; y < 600; y += 3)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(display.Front().At(x, y), Stage.Picture().At(x, y));
  // away from the buttons the stage is the menu picture itself
  EXPECT_EQ(Stage.Picture().At(400, 30), menu.Picture().At(400, 30));
  EXPECT_TRUE(Flags.MenuScreen);
  EXPECT_TRUE(Flags.StageShown);
  EXPECT_FALSE(Flags.Loading);
  EXPECT_FALSE(Flags.AppInactive);
  EXPECT_TRUE(f.Enabled());
  for (Timer* t : {&f.tmrGame, &f.tmrWait, &f.tmrForm_Buttons, &f.tmrForm_Scrollbars, &f.tmrMusic})
    EXPECT_FALSE(t->Enabled()) << t->Name();

  // Windowed on a larger desktop, centred; options read as stored.
  EXPECT_FALSE(Options.FullScreen);
  EXPECT_EQ(display.window_x, 112);
  EXPECT_EQ(display.window_y, 84);
  EXPECT_EQ(Options.SoundVolume, 101);
  EXPECT_EQ(Options.MusicVolume, 1);
  EXPECT_FALSE(Options.MusicOn);
  EXPECT_TRUE(Options.ShowHints);
  EXPECT_TRUE(display.messages.empty());
  if (File_Exists(Program_Folder() + "/images/pointer2.cur")) {
    EXPECT_NE(Cursors.ArrowCursor, 0);
    EXPECT_EQ(Cursors.CurrentCursor, Cursors.ArrowCursor);
  }
  EXPECT_TRUE(Folder_Exists(home / "data/WENDRA/Brivale"));

  f.Form_Unload();
  auto ini = Read_File(home / "Brivale.ini");
  ASSERT_TRUE(ini);
  EXPECT_EQ(std::string(ini->begin(), ini->end()),
            "[Options]\n"
            "Full Screen=False\n"
            "Sound Volume=101\n"
            "Music Volume=1\n"
            "Internet Always Connected=False\n"
            "Show Hints=True\n"
            "Custom Cursors=True\n"
            "Upload result to Internet=True\n"
            "Show Start New Game Message=0\n");
  EXPECT_FALSE(display.visible);
}

// The wait after the window is shown gives the desktop time to show it: it
// ends with the window's first expose, and lasts 150 ms when none comes.
TEST_F(StartupTest, TheWaitForTheDesktopEndsWhenTheWindowIsExposed) {
  for (bool expose : {true, false}) {
    SCOPED_TRACE(expose ? "exposed at once" : "never exposed");
    SetUp();
    display.expose_on_show = expose;
    display.shown_us = display.loading_word_us = -1;
    Start("[Options]\nFull Screen=False\n");
    ASSERT_GE(display.shown_us, 0);
    ASSERT_GE(display.loading_word_us, 0);
    const std::int64_t waited_ms = (display.loading_word_us - display.shown_us) / 1000;
    if (expose) EXPECT_LE(waited_ms, 5);
    else EXPECT_GE(waited_ms, 150);
    form->Form_Unload();
    form.reset();
  }
}

TEST_F(StartupTest, FocusLossPausesThroughTmrWaitAndReturnRepaints) {
  frmStart& f = Start("[Options]\nFull Screen=True\n");
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_TRUE(display.full_screen);

  display.events.push_back(Event(InputEvent::Deactivated));
  f.Do_Events();
  EXPECT_TRUE(Flags.AppInactive);
  EXPECT_TRUE(Flags.DeactivationPending);
  EXPECT_TRUE(Timing.SkipWaits);
  EXPECT_TRUE(f.tmrWait.Enabled());
  EXPECT_TRUE(display.minimised);
  EXPECT_FALSE(display.full_screen) << "the desktop is given back while away";

  display.events.push_back(Event(InputEvent::Activated));
  f.Do_Events();
  EXPECT_TRUE(Flags.AppInactive) << "ignored until the pause step has run";

  Run_For(150);
  EXPECT_FALSE(Flags.DeactivationPending);
  EXPECT_FALSE(Timing.SkipWaits);
  EXPECT_FALSE(f.tmrWait.Enabled());
  EXPECT_TRUE(f.Enabled());
  EXPECT_TRUE(f.Activation_Hook_Installed());

  Fill(display.Front(), {0, 0, 800, 600}, kWhite);
  display.events.push_back(Event(InputEvent::Activated));
  f.Do_Events();
  EXPECT_FALSE(Flags.AppInactive);
  EXPECT_TRUE(display.full_screen);
  EXPECT_TRUE(Options.FullScreen);
  EXPECT_EQ(display.Front().At(400, 300), Stage.Picture().At(400, 300));
}

TEST_F(StartupTest, ACloseRequestEndsEveryWait) {
  frmStart& f = Start("");
  EXPECT_TRUE(Options.FullScreen) << "default";
  display.events.push_back(Event(InputEvent::CloseRequest));
  f.Do_Events();
  EXPECT_TRUE(f.Quit_Requested());
  EXPECT_TRUE(Timing.SkipWaits);
  double before = Now_Ms();
  Wait(1000, true);
  EXPECT_EQ(Now_Ms(), before);
}

TEST_F(StartupTest, ExposeRepaintsFromTheStageOnlyWhenItIsShown) {
  frmStart& f = Start("[Options]\nFull Screen=False\n");
  Fill(display.Front(), {0, 0, 800, 600}, kWhite);
  display.events.push_back(Event(InputEvent::Expose));
  f.Do_Events();
  EXPECT_EQ(display.Front().At(5, 5), Stage.Picture().At(5, 5));
  Flags.StageShown = false;
  Fill(display.Front(), {0, 0, 800, 600}, kWhite);
  display.events.push_back(Event(InputEvent::Expose));
  f.Do_Events();
  EXPECT_EQ(display.Front().At(5, 5), kWhite);
}

// No sound device: start-up goes on silently, loads no music, and once the
// menu is up says so in a dialog of its own (no desktop message box), which
// Esc takes away; the stored volumes are kept and written back.
TEST_F(StartupTest, WithoutASoundDeviceTheMenuTellsItOnceInADialog) {
  AudioLibrary.Make_Device = [] {
    auto device = std::make_unique<OfflineAudioDevice>();
    device->opens = false;
    return device;
  };
  Music = {};
  OpenDialog.clear();
  frmStart& f = Start("[Options]\nFull Screen=False\n");
  AudioLibrary.Make_Device = nullptr;
  EXPECT_FALSE(Options.SoundAvailable);
  EXPECT_FALSE(Options.SoundOn || Options.MusicOn);
  EXPECT_EQ(Audio_Mixer(), nullptr);
  EXPECT_EQ(Music.MusicMenu, 0u) << "no music is loaded";
  EXPECT_TRUE(display.messages.empty()) << "no desktop message box";
  EXPECT_TRUE(Flags.MenuScreen);
  ASSERT_EQ(OpenDialog, "no sound card");
  ASSERT_TRUE(Resources.DialogSprites[0].active);
  EXPECT_TRUE(f.tmrForm_Buttons.Enabled());
  // Both lines of the message fit inside the dialog's frame.
  const int width = Resources.DialogSurfaces[0].Picture().Width();
  for (const char* line : {"Didn't find any sound card on this computer.",
                           "Brivale won't be able to play any music and sounds."}) {
    EXPECT_LE(Text_Width(line, 4), width - 2 * 28) << line;
    EXPECT_NE(std::string(kNoSoundCardMessage).find(line), std::string::npos);
  }

  InputEvent esc = Event(InputEvent::KeyDown);
  esc.key = Key_Escape;
  display.events.push_back(esc);
  Run_For(200);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_FALSE(f.tmrForm_Buttons.Enabled());
  // Said once: nothing opens it again.
  Run_For(500);
  EXPECT_FALSE(Any_Dialog_Active());

  f.Form_Unload();
  auto ini = Read_File(home / "Brivale.ini");
  ASSERT_TRUE(ini);
  const std::string text(ini->begin(), ini->end());
  EXPECT_NE(text.find("Sound Volume=75\n"), std::string::npos);
  EXPECT_NE(text.find("Music Volume=60\n"), std::string::npos);
}

TEST_F(StartupTest, WithASoundDeviceNoMessageComes) {
  OpenDialog.clear();
  Start("[Options]\nFull Screen=False\n");
  EXPECT_TRUE(Options.SoundAvailable);
  EXPECT_FALSE(Any_Dialog_Active());
  EXPECT_NE(OpenDialog, "no sound card");
  Audio_Free();
}
