// The sound effects: the table of 43 embedded samples, Play_Sound with its
// random pan and the effects option, the Cauldron's loop.
#include <gtest/gtest.h>

#include "audio/music_flow.h"
#include "common/conventions.h"
#include "persist/options.h"
#include "support/audio_fixture.h"
#include "support/wav_fixture.h"

namespace {
class SampleTableTest : public AudioFixture {};
}  // namespace

// Every slot up to kSampleSlots is checked, so a sample anywhere past 44 also fails; indexes 0 to
// 44 make 45, and leaving out 25 and 37 gives the 43.
TEST_F(SampleTableTest, FortyThreeSamplesSitAtIndexes0To44Except25And37) {
  Start_Sound();
  int loaded = 0;
  for (int k = 0; k < kSampleSlots; ++k) {
    const bool expected = k <= 44 && k != 25 && k != 37;
    EXPECT_EQ(Sample_Exists(k), expected) << k;
    EXPECT_EQ(SampleTable.Samples[std::size_t(k)] != 0, expected) << "sample " << k;
    loaded += SampleTable.Samples[std::size_t(k)] != 0;
  }
  EXPECT_EQ(loaded, 43);
}

TEST_F(SampleTableTest, SoundVolume10PlaysEffectsAnd9DoesNot) {
  struct Case {
    const char* stored;
    bool plays;
    int global_volume;
  } cases[] = {{"10", true, 9}, {"9", false, 8}, {"250", true, 100}, {"0", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Freeing the audio and emptying the table first keeps the last case's samples and volume from
    // carrying into this one.
    Audio_Free();
    SampleTable = {};
    SettingsStore settings;
    settings.Parse(std::string("[Options]\nSound Volume=") + c.stored + "\n");
    Read_Remaining_Options(settings);
    Start_Sound();
    Apply_Option_Volumes();
    EXPECT_EQ(Audio_Mixer()->Sample_Volume(), c.global_volume) << "set even when effects are off";
    const ChannelHandle channel = Play_Sound(18);
    EXPECT_EQ(channel != 0, c.plays);
    // The output must agree with the handle: some sound in the first channel's peak only when a
    // channel was given.
    EXPECT_EQ(wav_fixture::Peak(Pull(0.05), 0) > 0.0f, c.plays);
  }
}

TEST_F(SampleTableTest, EachEffectStandsSomewhereUpToHalfWayToEitherSide) {
  Start_Sound();
  // A fixed seed makes the 40 random pans the same on every run; each side must then win clearly
  // (by 5%) more than 5 times.
  Randomize_Decor(20240613);
  int left_louder = 0, right_louder = 0;
  for (int i = 0; i < 40; ++i) {
    ASSERT_NE(Play_Sound(18), 0u);
    const auto out = Pull(0.15);  // the whole click
    const float left = wav_fixture::Peak(out, 0), right = wav_fixture::Peak(out, 1);
    ASSERT_GT(left, 0.0f);
    EXPECT_GE(std::min(left, right) / std::max(left, right), 0.5f - 1e-3f) << "pan -50..50 keeps half of the far side";
    left_louder += left > right * 1.05f;
    right_louder += right > left * 1.05f;
  }
  EXPECT_GT(left_louder, 5);
  EXPECT_GT(right_louder, 5);
}

TEST_F(SampleTableTest, VolumeScalesAnEffectAndUnknownIndexesPlayNothing) {
  Start_Sound();
  Randomize_Decor(7);
  Play_Sound(24, 100);
  const float full = wav_fixture::Peak(Pull(0.6), 0);
  // Seeding with 7 again repeats the pan, so only the volume differs: 40 against 100 should give
  // 0.4 of the first peak, within 1%.
  Randomize_Decor(7);  // the same pan again
  Play_Sound(24, 40);
  EXPECT_NEAR(wav_fixture::Peak(Pull(0.6), 0), full * 0.4f, full * 0.01f);
  for (int k : {-1, 25, 37, 45, 60, 61, 1000}) EXPECT_EQ(Play_Sound(k), 0u) << k;
  EXPECT_EQ(wav_fixture::Peak(Pull(0.05), 0), 0.0f);
}

TEST_F(SampleTableTest, WithoutASoundDeviceNothingLoadsOrPlays) {
  // The device refuses to open, so Audio_Init fails and leaves no mixer; with SoundAvailable off,
  // every handle below must stay 0.
  AudioLibrary.Make_Device = [] {
    auto device = std::make_unique<OfflineAudioDevice>();
    device->opens = false;
    return device;
  };
  EXPECT_FALSE(Audio_Init());
  EXPECT_EQ(Audio_Mixer(), nullptr);
  Options.SoundAvailable = false;
  Load_Samples();
  Load_Music(Program_Folder_For_Tests() + "/music");
  EXPECT_EQ(SampleTable.Samples[18], 0u);
  EXPECT_EQ(Music.MusicMenu, 0u);
  EXPECT_EQ(Play_Sound(18), 0u);
  Start_Cauldron_Loop();
  EXPECT_EQ(SampleTable.LoopChannel, 0u);
}

TEST_F(SampleTableTest, TheCauldronBoilsInOneLoopUntilStopped) {
  Start_Sound();
  Start_Cauldron_Loop();
  const ChannelHandle loop = SampleTable.LoopChannel;
  ASSERT_NE(loop, 0u);
  Start_Cauldron_Loop();
  EXPECT_EQ(SampleTable.LoopChannel, loop) << "not started again while it plays";
  // Five seconds outlasts the sample, so a channel still playing after them shows the sample loops
  // rather than ending once.
  Pull(5.0);  // longer than the sample
  EXPECT_TRUE(Is_Sound_Playing(loop));
  Stop_Cauldron_Loop();
  EXPECT_FALSE(Is_Sound_Playing(loop));
  EXPECT_EQ(SampleTable.LoopChannel, 0u);
  EXPECT_EQ(wav_fixture::Peak(Pull(0.05), 0), 0.0f);
}
