// The fade from a level-end jingle back to the menu tune, run by the real
// window's tmrMusic on the virtual clock, with the sound pulled in step with
// the clock from an offline device.
#include <gtest/gtest.h>

#include "app/frm_start.h"
#include "audio/music_flow.h"
#include "core/program_folder.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "platform/null_display.h"
#include "support/audio_fixture.h"
#include "support/bmp_fixture.h"
#include "support/wav_fixture.h"

namespace {
// Builds the real start window on a fake display and virtual clock. Sound comes from the fixture's
// offline device.
class MusicFadeTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // Timing and Stage are reset so that nothing from an earlier test carries over.
    Timing = {};
    Stage = cBitmap();
    // XDG_DATA_HOME points into the temporary home. Data_Folders is cleared after that, so its
    // folders are looked up again.
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    Data_Folders = {};
    ProgramFolder = Program_Folder_For_Tests();
    // These settings give a MusicVolume of 60. The checks below refer to it: 59 at start-up and 60
    // after a fade.
    const std::string settings = "[Options]\nFull Screen=False\nMusic Volume=60\nSound Volume=75\n";
    Write_Bytes(home / "Brivale.ini", std::vector<std::uint8_t>(settings.begin(), settings.end()));
    form = std::make_unique<frmStart>(display, clock, SettingsStore(home / "Brivale.ini"));
    form->Form_Initialize();
    form->Form_Load();
  }
  void TearDown() override {
    // The window is destroyed before the fixture's own teardown, and the environment variable is
    // removed after it.
    form.reset();
    AudioFixture::TearDown();
    unsetenv("XDG_DATA_HOME");
    Timing = {};
  }
  // 10 ms of time and of sound, then the window's events and timers.
  void Step() {
    clock.Advance_Us(10000);
    device_->Pull(kAudioRate / 100);
    form->Do_Events();
  }
  double Seconds() const { return double(clock.Now_Us()) / 1e6; }
  int Menu_Volume() { return Audio_Mixer()->Module_Volume(Music.MusicMenu); }
  int Global_Volume() { return Audio_Mixer()->Music_Volume(); }
  void Position(MusicHandle m, int& order, int& row) { Audio_Mixer()->Module_Position(m, order, row); }

  TempFolder home;
  NullDisplay display;
  VirtualClock clock;
  std::unique_ptr<frmStart> form;
};

// An input event that has only its kind set.
InputEvent Event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
}  // namespace

TEST_F(MusicFadeTest, WinningLevel36PlaysTheCompleteJingleThenTheMenuTuneFadesIn) {
  ASSERT_TRUE(Options.SoundAvailable);
  EXPECT_TRUE(display.messages.empty()) << "a device was found";
  EXPECT_TRUE(Is_Playing(Music.MusicMenu)) << "the menu screen's music";
  EXPECT_EQ(Global_Volume(), 59) << "MusicVolume - 1 from start-up";

  // Level 36 won (complete true, lost false) plays the completion jingle, not the level-won one,
  // and raises the global music volume to 80 for the jingle.
  Level_Start_Music();
  Level_End_Music(true, false);
  form->tmrMusic.Set_Enabled(true);
  EXPECT_TRUE(Is_Playing(Music.MusicComplete));
  EXPECT_FALSE(Is_Playing(Music.MusicLevelWon));
  EXPECT_EQ(Global_Volume(), 80);

  // Nothing fades until the jingle's last phrase: order 5, row 30.
  int order = 0, row = 0;
  const double start = Seconds();
  while (Music.MenuFadeStep == 0 && Seconds() - start < 60) Step();
  Position(Music.MusicComplete, order, row);
  EXPECT_EQ(order, 5);
  EXPECT_EQ(row, 30);
  EXPECT_GT(Seconds() - start, 20) << "five strains before it";
  // The first fade step has already moved the menu tune up to 1 and the global volume down to 79.
  EXPECT_EQ(Menu_Volume(), 1);
  EXPECT_EQ(Global_Volume(), 79);

  // One step per 50 ms tick: the menu tune rises while the global volume sinks.
  const double fade_start = Seconds();
  while (Seconds() - fade_start < 0.5) Step();
  // 0.5 s is ten 50 ms ticks, so 1 + 10 = 11 and 79 - 10 = 69. The tolerance of 1 covers where the
  // ticks fall within the 10 ms steps.
  EXPECT_NEAR(Menu_Volume(), 11, 1);
  EXPECT_NEAR(Global_Volume(), 69, 1);
  while (form->tmrMusic.Enabled() && Seconds() - fade_start < 20) Step();
  EXPECT_GE(Seconds() - fade_start, 4.95) << "100 ticks of 50 ms";
  EXPECT_LE(Seconds() - fade_start, 5.5);

  EXPECT_FALSE(form->tmrMusic.Enabled());
  EXPECT_EQ(Music.MenuFadeStep, 0);
  EXPECT_EQ(Menu_Volume(), 100);
  EXPECT_EQ(Global_Volume(), 60) << "MusicVolume itself at the end of a fade";
  EXPECT_TRUE(Is_Playing(Music.MusicMenu));
  // Every jingle is stopped and rewound to order 0, row 0.
  for (MusicHandle jingle : Jingles()) {
    EXPECT_FALSE(Is_Playing(jingle));
    Position(jingle, order, row);
    EXPECT_EQ(order * 1000 + row, 0) << "back at its start";
  }
}

TEST_F(MusicFadeTest, SwitchingAwayDuringTheJingleEndsTheFadeWithTheMenuTuneAtFullVolume) {
  Level_Start_Music();
  Level_End_Music(false, false);
  form->tmrMusic.Set_Enabled(true);
  // The level-won jingle is two seconds in, far from its last phrase, so no fade has started.
  for (int i = 0; i < 200; ++i) Step();  // two seconds into the jingle
  ASSERT_TRUE(Is_Playing(Music.MusicLevelWon));
  EXPECT_EQ(Music.MenuFadeStep, 0);

  // Switching away, given as a Deactivated event through the display. The window handles it on its
  // next Do_Events.
  display.events.push_back(Event(InputEvent::Deactivated));
  for (int i = 0; i < 6; ++i) Step();  // the deactivation, then tmrMusic's next tick
  EXPECT_FALSE(form->tmrMusic.Enabled());
  EXPECT_EQ(Music.MenuFadeStep, 0);
  EXPECT_EQ(Menu_Volume(), 100);
  EXPECT_EQ(Global_Volume(), 60);
  EXPECT_FALSE(Is_Playing(Music.MusicLevelWon));
  EXPECT_FALSE(Is_Paused(Music.MusicLevelWon)) << "the paused jingle is stopped";
  EXPECT_TRUE(Is_Paused(Music.MusicMenu));
  int order = 0, row = 0;
  Position(Music.MusicLevelWon, order, row);
  EXPECT_EQ(order * 1000 + row, 0);

  for (int i = 0; i < 20; ++i) Step();  // tmrWait finishes the pause on deactivation
  display.events.push_back(Event(InputEvent::Activated));
  Step();
  EXPECT_TRUE(Is_Playing(Music.MusicMenu)) << "resumed at full volume";
  EXPECT_FALSE(Is_Playing(Music.MusicLevelWon));
  // 100 pulls of 441 frames make one second of sound, enough to hear the resumed menu tune.
  std::vector<float> heard;
  for (int i = 0; i < 100; ++i) {
    auto part = device_->Pull(441);
    heard.insert(heard.end(), part.begin(), part.end());
  }
  EXPECT_GT(wav_fixture::Peak(heard, 0), 0.05f);
}
