// The volume bars of the options dialog and what closing it does to the music.
#include <gtest/gtest.h>

#include "audio/music_flow.h"
#include "core/timing.h"
#include "core/clock.h"
#include "support/audio_fixture.h"

namespace {
class VolumeControlsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Start_Sound();
    Options.SoundOn = Options.MusicOn = true;
    Options.SoundVolume = 75;
    Options.MusicVolume = 60;
    // Waits move the clock and the sound on together, 1 ms a turn.
    Timing = {};
    Init_Clock(clock);
    active = this;
    Timing.Process_Events = [] {
      active->clock.Advance_Us(1000);
      active->device_->Pull(44);
      active->positions.push_back(Audio_Mixer()->Channel_Position(SoundPreview.PreviewChannel));
    };
  }
  void TearDown() override {
    Timing = {};
    AudioFixture::TearDown();
  }
  PlayState Preview_State() { return Audio_Mixer()->Channel_State(SoundPreview.PreviewChannel); }

  VirtualClock clock;
  std::vector<std::int64_t> positions;  // the preview's place at each turn of a wait
  static VolumeControlsTest* active;
};
VolumeControlsTest* VolumeControlsTest::active = nullptr;
}  // namespace

TEST_F(VolumeControlsTest, TheSoundBarPreviewLoopsWhileHeldAndStopsAfterItsFirst30001Bytes) {
  Options.SoundOn = false;  // the preview plays whatever the option says
  Sound_Bar_Press(60);
  const ChannelHandle preview = SoundPreview.PreviewChannel;
  ASSERT_NE(preview, 0u);
  EXPECT_EQ(Preview_State(), PlayState::Playing);
  Pull(0.1);
  Sound_Bar_Release();
  EXPECT_EQ(SoundPreview.PreviewChannel, 0u);
  EXPECT_EQ(Audio_Mixer()->Channel_State(preview), PlayState::Stopped);
  ASSERT_GE(positions.size(), 2u);
  EXPECT_GE(positions[positions.size() - 2], 30001 - 2 * 44) << "it played on up to byte 30001";
  EXPECT_GE(positions.back(), kPreviewEndByte);

  // Pressed again while it plays: on release it ends, then plays once more.
  Sound_Bar_Press(60);
  Sound_Bar_Press(70);
  EXPECT_TRUE(SoundPreview.PreviewRestart);
  Sound_Bar_Release();
  EXPECT_FALSE(SoundPreview.PreviewRestart);
  EXPECT_EQ(Preview_State(), PlayState::Playing);
  Pull(2.0);
  EXPECT_EQ(Preview_State(), PlayState::Stopped) << "the restart plays once, not looping";

  // A value of 10 or less stops it at once.
  Sound_Bar_Press(60);
  Sound_Bar_Press(10);
  EXPECT_EQ(Preview_State(), PlayState::Stopped);
}

TEST_F(VolumeControlsTest, TheBarsSetTheGlobalVolumesAndTheMusicBarStartsMusicPast10) {
  struct Case {
    bool game_screen;
    const MusicHandle* started;
    bool looped;
  } cases[] = {{false, &Music.MusicMenu, true}, {true, &Music.MusicLevel1, false}};
  for (const Case& c : cases) {
    for (MusicHandle m : All_Music()) Stop_Music(m);
    bool music_playing = false;
    Sound_Bar_Value(34);
    EXPECT_EQ(Audio_Mixer()->Sample_Volume(), 33);
    Music_Bar_Value(10, c.game_screen, music_playing);
    EXPECT_EQ(Audio_Mixer()->Music_Volume(), 9);
    EXPECT_FALSE(music_playing);
    EXPECT_FALSE(Is_Playing(*c.started));
    Music_Bar_Value(11, c.game_screen, music_playing);
    EXPECT_TRUE(music_playing);
    EXPECT_TRUE(Is_Playing(*c.started));
    Music_Bar_Value(101, c.game_screen, music_playing);
    EXPECT_EQ(Audio_Mixer()->Music_Volume(), 100);
  }
}

TEST_F(VolumeControlsTest, ClosingTheOptionsKeepsOrUndoesWhatTheBarsDid) {
  // OK with music off: all seven modules stop.
  Menu_Music();
  Play_Music(Music.MusicGameOver, false);
  Options.MusicOn = false;
  Options_Music_Confirmed(true);
  for (MusicHandle m : All_Music()) EXPECT_FALSE(Is_Playing(m));

  // OK with music on: the first playing level tune stays and becomes the last one.
  Options.MusicOn = true;
  Play_Music(Music.MusicLevel2, false);
  Play_Music(Music.MusicLevel3, false);
  Options_Music_Confirmed(true);
  EXPECT_TRUE(Is_Playing(Music.MusicLevel2));
  EXPECT_FALSE(Is_Playing(Music.MusicLevel3));
  EXPECT_EQ(Music.LastLevelMusic, Music.MusicLevel2);

  // Cancel: the volumes go back to the options...
  Sound_Bar_Value(5);
  bool music_playing = true;
  Music_Bar_Value(90, false, music_playing);
  Options_Music_Cancelled(true);
  EXPECT_EQ(Audio_Mixer()->Sample_Volume(), 74);
  EXPECT_EQ(Audio_Mixer()->Music_Volume(), 59);
  // ...unless music was started from the dialog while it is off: it stops, volumes stay.
  Options.MusicOn = false;
  Sound_Bar_Value(5);
  Options_Music_Cancelled(true);
  EXPECT_FALSE(Is_Playing(Music.MusicLevel2));
  EXPECT_EQ(Audio_Mixer()->Sample_Volume(), 4);
}
