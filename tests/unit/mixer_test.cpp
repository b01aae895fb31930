// The sound library rendered offline: samples, playbacks, pan and volumes,
// pause and resume, modules and their place, bad input.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "platform/files.h"
#include "platform/mixer.h"
#include "support/wav_fixture.h"

namespace {
using wav_fixture::kUnit;
// Every mixer in this file renders at this rate, so a sample loaded at kRate moves one source
// frame per output frame, while a sample at kRate / 2 moves half a frame.
constexpr int kRate = 44100;

// Mixer output is interleaved stereo: two floats per frame, left then right. So out[2 * i] is the
// left side of frame i, and 100 frames fill 200 floats in one Mixer::Render call.
std::vector<float> Render(Mixer& mixer, int frames) {
  std::vector<float> out(2 * std::size_t(frames));
  mixer.Render(out.data(), frames);
  return out;
}

// Uses the BRIVALE_BIN environment variable, or "bin" when it is unset, then "/music/<stem>.xm".
// With the variable unset, "wendra" becomes "bin/music/wendra.xm".
std::string Music_File(const char* stem) {
  const char* bin = std::getenv("BRIVALE_BIN");
  return std::string(bin ? bin : "bin") + "/music/" + stem + ".xm";
}

// A file that cannot be read gives 0, the same value a failed Load_Module gives, so a caller
// checks a single handle for both failures.
MusicHandle Load_Music(Mixer& mixer, const char* stem) {
  auto bytes = Read_File(Music_File(stem));
  return bytes ? mixer.Load_Module(*bytes) : 0;
}
}  // namespace

// Both samples are constant levels with a limit of 3 playbacks each. Sample s gets a fourth
// Play_Sample, which must take over its oldest playback instead of failing. The playback of the
// other sample counts only against its own limit.
TEST(MixerTest, AFourthPlaybackTakesOverTheOneThatHasPlayedLongest) {
  Mixer mixer(kRate);
  // The final check expects four such playbacks to add up to 4 * level * kUnit on each side.
  const int level = 4096;  // 0.125 per playback
  SampleHandle s = mixer.Load_Sample(wav_fixture::Level(level, kRate), 3);
  SampleHandle other = mixer.Load_Sample(wav_fixture::Level(level, kRate), 3);
  ASSERT_NE(s, 0u);
  ChannelHandle first = mixer.Play_Sample(s, 100, 0, false);
  Render(mixer, 100);
  ChannelHandle second = mixer.Play_Sample(s, 100, 0, false);
  Render(mixer, 100);
  ChannelHandle third = mixer.Play_Sample(s, 100, 0, false);
  ChannelHandle side = mixer.Play_Sample(other, 100, 0, false);
  Render(mixer, 100);
  // first has heard all three 100-frame renders, second two and third one. That gives 300 frames,
  // or 600 bytes at two bytes a frame.
  EXPECT_EQ(mixer.Channel_Position(first), 300 * 2) << "positions in bytes of 16-bit mono data";

  // s now has three live playbacks, so this call evicts first, the one started earliest. side
  // belongs to the other sample and keeps playing.
  ChannelHandle fourth = mixer.Play_Sample(s, 100, 0, false);
  EXPECT_EQ(mixer.Channel_State(first), PlayState::Stopped) << "the oldest playback was cut";
  EXPECT_EQ(mixer.Channel_Position(first), -1) << "its handle no longer names a playback";
  for (ChannelHandle c : {second, third, fourth, side}) EXPECT_EQ(mixer.Channel_State(c), PlayState::Playing);
  EXPECT_EQ(mixer.Channel_Position(fourth), 0);
  EXPECT_EQ(mixer.Channel_Position(second), 200 * 2) << "the others play on undisturbed";
  // three playbacks of s and one of the other sample sound together
  auto out = Render(mixer, 10);
  // At volume 100 and pan 0, second, third, fourth and side each add level * kUnit to both sides.
  EXPECT_NEAR(out[0], 4 * level * kUnit, 1e-4);
  EXPECT_NEAR(out[1], 4 * level * kUnit, 1e-4);
}

// Each case gives the expected gain of each side. A pan toward one side lowers only the other
// side, linearly: pan 50 halves the left. Volume is clamped to 0..100 (150 acts as 100, -20 as 0)
// and pan to -100..100 (300 acts as 100).
TEST(MixerTest, PanAndVolumeScaleTheTwoSides) {
  struct Case {
    int volume, pan;
    double left, right;
  } cases[] = {
      {100, 0, 1.0, 1.0},    {100, -100, 1.0, 0.0}, {100, 100, 0.0, 1.0}, {100, 50, 0.5, 1.0},
      {100, -50, 1.0, 0.5},  {40, -50, 0.4, 0.2},   {0, 0, 0.0, 0.0},     {150, 0, 1.0, 1.0},
      {-20, 0, 0.0, 0.0},    {100, 300, 0.0, 1.0},
  };
  // At full gain this level gives 0.5, so each expected value is the case's gain times 0.5. For
  // {40, -50} that is 0.4 * 0.5 = 0.2 on the left and 0.2 * 0.5 = 0.1 on the right.
  const int level = 16384;  // 0.5
  for (const Case& c : cases) {
    // A new mixer for each case keeps playbacks from earlier cases out of the sum.
    Mixer mixer(kRate);
    SampleHandle s = mixer.Load_Sample(wav_fixture::Level(level, 1000), 3);
    mixer.Play_Sample(s, c.volume, c.pan, false);
    auto out = Render(mixer, 4);
    EXPECT_NEAR(out[0], c.left * 0.5, 1e-4) << "volume " << c.volume << " pan " << c.pan;
    EXPECT_NEAR(out[1], c.right * 0.5, 1e-4) << "volume " << c.volume << " pan " << c.pan;
  }
}

TEST(MixerTest, APausedPlaybackIsSilentAndResumesWhereItStopped) {
  Mixer mixer(kRate);
  // The checks below rely on the ramp's value at frame i being i * kUnit, so one output value
  // shows which source frame was played.
  SampleHandle s = mixer.Load_Sample(wav_fixture::Ramp(1000), 3);
  ChannelHandle c = mixer.Play_Sample(s, 100, 0, false);
  auto before = Render(mixer, 100);
  EXPECT_NEAR(before[2 * 99], 99 * kUnit, 1e-7);

  mixer.Pause_Channel(c);
  EXPECT_EQ(mixer.Channel_State(c), PlayState::Paused);
  // The 200 frames rendered while paused must be silent and must not move the position. It stays
  // at 100 frames, which is 200 bytes.
  auto paused = Render(mixer, 200);
  EXPECT_EQ(wav_fixture::Peak(paused, 0), 0.0f);
  EXPECT_EQ(mixer.Channel_Position(c), 100 * 2);

  mixer.Resume_Channel(c);
  auto after = Render(mixer, 10);
  // Resume carries on at source frame 100, the one right after the last frame rendered.
  EXPECT_NEAR(after[0], 100 * kUnit, 1e-7) << "the frame after the last one heard";
  mixer.Resume_Channel(c);  // resuming a playing channel changes nothing
  EXPECT_EQ(mixer.Channel_State(c), PlayState::Playing);

  // A stopped playback is gone. The Resume below must not bring it back.
  mixer.Stop_Channel(c);
  EXPECT_EQ(mixer.Channel_State(c), PlayState::Stopped);
  mixer.Resume_Channel(c);
  EXPECT_EQ(mixer.Channel_State(c), PlayState::Stopped) << "only a paused playback resumes";
}

// The sample and music volumes start at 100 and are clamped to 0..100. The sample volume
// multiplies each playback's own volume when rendering, so changing it also affects playbacks
// already sounding.
TEST(MixerTest, GlobalVolumesScaleSamplesAndModulesSeparately) {
  Mixer mixer(kRate);
  EXPECT_EQ(mixer.Sample_Volume(), 100);
  mixer.Set_Sample_Volume(101);
  EXPECT_EQ(mixer.Sample_Volume(), 100) << "limited to 0..100";
  mixer.Set_Music_Volume(-3);
  EXPECT_EQ(mixer.Music_Volume(), 0);

  SampleHandle s = mixer.Load_Sample(wav_fixture::Level(16384, kRate), 3);
  mixer.Set_Sample_Volume(30);
  mixer.Play_Sample(s, 50, 0, false);
  auto out = Render(mixer, 4);
  // 0.5 (the level) * 0.5 (playback volume 50) * 0.3 (sample volume 30) = 0.075.
  EXPECT_NEAR(out[0], 0.5 * 0.5 * 0.3, 1e-4);
  mixer.Set_Sample_Volume(60);  // applies to what already plays
  out = Render(mixer, 4);
  EXPECT_NEAR(out[0], 0.5 * 0.5 * 0.6, 1e-4);

  // A module's level: its own volume times the global music volume.
  Mixer music(kRate);
  MusicHandle m = Load_Music(music, "bgmusic2");
  ASSERT_NE(m, 0u) << "the generated module " << Music_File("bgmusic2");
  music.Play_Module(m, false);
  music.Set_Music_Volume(0);
  // With the music volume at 0, a whole second of the module must render as exact silence.
  EXPECT_EQ(wav_fixture::Peak(Render(music, kRate), 0), 0.0f);
  music.Set_Music_Volume(100);
  // The reference also renders kRate frames, the same as music did at volume 0. Both modules are
  // then at the same point, and their next 2048 frames can be compared value by value.
  Mixer reference(kRate);
  MusicHandle r = Load_Music(reference, "bgmusic2");
  reference.Play_Module(r, false);
  Render(reference, kRate);
  music.Set_Module_Volume(m, 50);
  music.Set_Music_Volume(40);
  EXPECT_EQ(music.Module_Volume(m), 50);
  auto quiet = Render(music, 2048), full = Render(reference, 2048);
  ASSERT_GT(wav_fixture::Peak(full, 0), 0.01f);
  // Every 97th float covers both sides, because 97 is odd. Each must equal the reference times the
  // module volume 0.5 times the music volume 0.4, which is 0.2.
  for (std::size_t i = 0; i < full.size(); i += 97) EXPECT_NEAR(quiet[i], full[i] * 0.5f * 0.4f, 1e-4);
}

TEST(MixerTest, SamplesLoopOrEndAndPlayAtTheirOwnRate) {
  Mixer mixer(kRate);
  // The ramp is 100 frames long. After 150 frames the one-shot playback has ended, and the looped
  // one has wrapped at frame 100 and is 50 frames in, which is 100 bytes.
  SampleHandle s = mixer.Load_Sample(wav_fixture::Ramp(100), 3);
  ChannelHandle once = mixer.Play_Sample(s, 100, 0, false);
  ChannelHandle looped = mixer.Play_Sample(s, 100, 0, true);
  Render(mixer, 150);
  EXPECT_EQ(mixer.Channel_State(once), PlayState::Stopped);
  EXPECT_EQ(mixer.Channel_State(looped), PlayState::Playing);
  EXPECT_EQ(mixer.Channel_Position(looped), 50 * 2) << "wrapped to its start";
  // Stop_Sample ends every playback of s at once, so the next render is silent.
  mixer.Stop_Sample(s);
  EXPECT_EQ(mixer.Channel_State(looped), PlayState::Stopped);
  EXPECT_EQ(wav_fixture::Peak(Render(mixer, 10), 0), 0.0f);

  // 1000 mono frames at half the output rate. 400 output frames therefore advance 200 source
  // frames, which is 400 bytes.
  SampleHandle half = mixer.Load_Sample(wav_fixture::Pcm(std::vector<int>(1000, 1000), 1, kRate / 2), 3);
  ChannelHandle h = mixer.Play_Sample(half, 100, 0, false);
  Render(mixer, 400);
  EXPECT_EQ(mixer.Channel_Position(h), 200 * 2) << "a 22050 Hz sample advances half a frame per output frame";
}

// Playback between source frames is a straight line from one frame to the
// next; the last frame leads to the first when looped and to silence when
// not. Checked against that rule frame by frame across the mixer's internal
// blocks, for both paths: a sample at the output rate (no interpolation) and
// resampled ones, mono and stereo, long and shorter than one block.
TEST(MixerTest, ResampledPlaybackFollowsTheLineBetweenFrames) {
  // frames is the length of the generated sample in frames, and loop is passed to Play_Sample.
  struct Case {
    int channels, rate, frames;
    bool loop;
  } cases[] = {
      {1, 44100, 700, true}, {1, 44100, 700, false}, {1, 22050, 700, true}, {1, 22050, 700, false},
      {2, 32000, 500, false}, {2, 48000, 500, true}, {1, 11025, 7, true},  {2, 44100, 300, true},
  };
  constexpr int kOut = 2600;  // more than two internal blocks
  for (const Case& c : cases) {
    std::vector<int> values;
    for (int f = 0; f < c.frames; ++f)
      for (int ch = 0; ch < c.channels; ++ch) values.push_back(ch == 0 ? (f % 50) * 40 + 10 : -((f % 30) * 50) - 7);
    Mixer mixer(kRate);
    // The sample allows a single playback.
    SampleHandle s = mixer.Load_Sample(wav_fixture::Pcm(values, c.channels, c.rate), 1);
    mixer.Play_Sample(s, 100, 0, c.loop);
    const auto out = Render(mixer, kOut);

    // The reference model works in 32.32 fixed point. The high 32 bits are the source frame and
    // the low 32 are the fraction. step is rate / kRate in that format: 22050 Hz gives 0x80000000,
    // half a frame, and 44100 Hz gives exactly 1 << 32.
    const std::uint64_t n = std::uint64_t(c.frames), step = (std::uint64_t(c.rate) << 32) / kRate;
    auto value = [&](std::uint64_t frame, int ch) {
      return float(values[frame * std::uint64_t(c.channels) + std::uint64_t(ch)]) * kUnit;
    };
    std::uint64_t position = 0;
    bool ended = false;
    int wrong = 0;
    // A case stops being checked after three mismatches, which keeps the failure output short.
    for (int i = 0; i < kOut && wrong < 3; ++i) {
      // Once the position passes the last frame, a looped playback wraps by subtracting the whole
      // length and keeps the fraction. A one-shot playback is marked ended, and every later frame
      // is expected to be silent.
      if ((position >> 32) >= n) {
        if (c.loop) position -= n << 32;
        else ended = true;
      }
      const std::uint64_t index = position >> 32;
      const float frac = float(position & 0xFFFFFFFFu) / 4294967296.0f;
      for (int side = 0; side < 2; ++side) {
        // A mono sample feeds both output sides from its one channel.
        const int ch = side < c.channels ? side : 0;
        float expected = 0;
        if (!ended) {
          const float a = value(index, ch);
          // After the last frame, the line leads to frame 0 when looped, and to 0 when not, so a
          // one-shot tail slopes down into silence.
          const float b = index + 1 < n ? value(index + 1, ch) : c.loop ? value(0, ch) : 0.0f;
          expected = a + (b - a) * frac;
        }
        // The tolerance allows only float rounding, so even a small interpolation error fails.
        if (std::fabs(out[2 * std::size_t(i) + std::size_t(side)] - expected) > 1e-6f) {
          ADD_FAILURE() << c.channels << " channel(s) at " << c.rate << " Hz, " << c.frames << " frames"
                        << (c.loop ? ", looped" : "") << ": output frame " << i << " side " << side << " is "
                        << out[2 * std::size_t(i) + std::size_t(side)] << ", expected " << expected;
          ++wrong;
        }
      }
      position += step;
    }
  }
}

TEST(MixerTest, BadInputGivesZeroHandlesThatDoNothing) {
  Mixer mixer(kRate);
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  EXPECT_EQ(mixer.Load_Sample(text, 3), 0u);
  EXPECT_EQ(mixer.Load_Sample({}, 3), 0u);
  // The second argument is the playback limit. A limit of 0 must fail even for valid sound data.
  EXPECT_EQ(mixer.Load_Sample(wav_fixture::Level(1, 10), 0), 0u) << "a sample needs a playback";
  EXPECT_EQ(mixer.Load_Module(text), 0u);
  EXPECT_EQ(mixer.Load_Module({}), 0u);
  // Truncating a real module to a third of its bytes may make Load_Module refuse it or keep what
  // it could read. The block below runs only in the second case, and playing and stopping must
  // then go through without fault.
  auto module = Read_File(Music_File("wendra"));
  ASSERT_TRUE(module);
  module->resize(module->size() / 3);
  const MusicHandle cut = mixer.Load_Module(*module);
  if (cut != 0) {
    // libopenmpt may keep what it could read of a cut file; it must still play safely
    mixer.Play_Module(cut, false);
    Render(mixer, 4096);
    mixer.Stop_Module(cut);
    Render(mixer, 1024);
  }

  // Every Load_Sample in this mixer failed, so neither 0 nor 99 names a sample, and no channel may
  // come back.
  EXPECT_EQ(mixer.Play_Sample(0, 100, 0, false), 0u);
  EXPECT_EQ(mixer.Play_Sample(99, 100, 0, false), 0u);
  // None of these handles names a playback. Every setter must do nothing, and the queries must
  // report Stopped and position -1.
  for (ChannelHandle c : {0u, 1u, 0xFFFFFFFFu}) {
    mixer.Pause_Channel(c);
    mixer.Resume_Channel(c);
    mixer.Stop_Channel(c);
    EXPECT_EQ(mixer.Channel_State(c), PlayState::Stopped);
    EXPECT_EQ(mixer.Channel_Position(c), -1);
  }
  // For unknown module handles, the setters do nothing, Module_Position returns false and leaves
  // no place, and Module_Volume reports -1.
  for (MusicHandle m : {0u, 7u}) {
    mixer.Play_Module(m, true);
    mixer.Set_Module_Volume(m, 50);
    mixer.Set_Module_Position(m, 1, 1);
    int order = -1, row = -1;
    EXPECT_FALSE(mixer.Module_Position(m, order, row));
    EXPECT_EQ(mixer.Module_State(m), PlayState::Stopped);
    EXPECT_EQ(mixer.Module_Volume(m), -1);
  }
  // After all these calls on bad handles, the mixer must output only silence.
  EXPECT_EQ(wav_fixture::Peak(Render(mixer, 64), 0), 0.0f);
}

TEST(MixerTest, AModuleStartsAtItsBeginningAndReportsAndTakesItsPlace) {
  Mixer mixer(kRate);
  MusicHandle m = Load_Music(mixer, "wendra");
  ASSERT_NE(m, 0u);
  EXPECT_EQ(mixer.Module_State(m), PlayState::Stopped);
  mixer.Play_Module(m, false);
  auto start = Render(mixer, 64);
  // The peak of the first 64 frames stays low because playback starts with a fade-in.
  EXPECT_LT(wav_fixture::Peak(start, 0), 0.05f) << "a module fades in over its first frames";
  Render(mixer, 3 * kRate);
  int order = -1, row = -1;
  ASSERT_TRUE(mixer.Module_Position(m, order, row));
  EXPECT_EQ(order, 0);
  // 3 s at 2 beats a second, with 4 rows a beat, gives 24 rows, still within order 0.
  EXPECT_EQ(row, 24) << "3 s at 120 beats a minute and 4 rows a beat";

  // The arguments are order, then row. After 64 more frames the reported place is still the one
  // set.
  mixer.Set_Module_Position(m, 1, 20);
  Render(mixer, 64);
  mixer.Module_Position(m, order, row);
  EXPECT_EQ(order, 1);
  EXPECT_EQ(row, 20);

  mixer.Pause_Module(m);
  EXPECT_EQ(mixer.Module_State(m), PlayState::Paused);
  Render(mixer, 1024);  // the short fade-out
  EXPECT_EQ(wav_fixture::Peak(Render(mixer, 4096), 0), 0.0f);
  mixer.Resume_Module(m);
  EXPECT_EQ(mixer.Module_State(m), PlayState::Playing);
  // After Resume the module sounds again, proving that Pause stopped it only for a while.
  EXPECT_GT(wav_fixture::Peak(Render(mixer, kRate / 2), 0), 0.0f);

  // Once through: it stops by itself and keeps its last place until moved.
  Render(mixer, 10 * kRate);
  // Started without loop, the module has ended by itself within the 10 s rendered.
  EXPECT_EQ(mixer.Module_State(m), PlayState::Stopped);
  mixer.Module_Position(m, order, row);
  EXPECT_EQ(order, 1);
  EXPECT_GT(row, 40);
  mixer.Set_Module_Position(m, 0, 0);
  mixer.Module_Position(m, order, row);
  // order * 1000 + row is 0 only when both are 0, for any row below 1000.
  EXPECT_EQ(order * 1000 + row, 0);

  // Looped: it plays on past its end.
  mixer.Play_Module(m, true);
  // 12 s is more than one pass took above, so a module still playing here has wrapped past its
  // end.
  Render(mixer, 12 * kRate);
  EXPECT_EQ(mixer.Module_State(m), PlayState::Playing);
  mixer.Stop_Module(m);
  EXPECT_EQ(mixer.Module_State(m), PlayState::Stopped);
  mixer.Resume_Module(m);
  EXPECT_EQ(mixer.Module_State(m), PlayState::Stopped) << "a stopped module needs Play";
}

// A module added for later: its bytes are read once, by the first call that
// needs it or by the opening thread, and it then sounds exactly as one opened
// at once. One whose bytes cannot be read stays silent and stopped.
TEST(MixerTest, AModuleAddedForLaterIsReadOnceAndSoundsAsOneOpenedAtOnce) {
  auto bytes = Read_File(Music_File("wendra"));
  ASSERT_TRUE(bytes) << Music_File("wendra");
  Mixer reference(kRate);
  MusicHandle r = reference.Load_Module(*bytes);
  reference.Play_Module(r, false);
  // The first 4096 frames of a module loaded at once: the sound each later-opened module must
  // match exactly.
  const auto expected = Render(reference, 4096);
  ASSERT_GT(wav_fixture::Peak(expected, 0), 0.01f);

  // One pass opens the module inside Play_Module. The other opens it beforehand through
  // Open_Waiting_Modules.
  for (bool opened_behind : {false, true}) {
    SCOPED_TRACE(opened_behind ? "opened on the opening thread" : "opened when played");
    Mixer mixer(kRate);
    // Counts the loader's calls. It is atomic because the opening thread may run the loader.
    std::atomic<int> reads{0};
    MusicHandle later = mixer.Add_Module([&] {
      ++reads;
      return *bytes;
    });
    // Three stray bytes and an empty result: two loaders whose modules must fail to open.
    MusicHandle broken = mixer.Add_Module([&] { return std::vector<std::uint8_t>{1, 2, 3}; });
    MusicHandle missing = mixer.Add_Module([] { return std::vector<std::uint8_t>{}; });
    ASSERT_NE(later, 0u);
    // Add_Module only stores the loader. The count shows that no bytes were read yet.
    EXPECT_EQ(reads, 0) << "nothing is read when the module is added";
    if (opened_behind) mixer.Open_Waiting_Modules();
    mixer.Play_Module(later, false);
    EXPECT_EQ(mixer.Module_State(later), PlayState::Playing);
    const auto out = Render(mixer, 4096);
    // Exact float equality: a module opened later must render the same samples as one loaded at
    // once.
    for (std::size_t i = 0; i < out.size(); i += 31) ASSERT_EQ(out[i], expected[i]) << i;
    mixer.Play_Module(later, false);
    // The second Play_Module reuses the opened module, so the loader ran only once in all.
    EXPECT_EQ(reads, 1);

    // Modules whose bytes cannot be read stay stopped even when played looped, and they report no
    // place.
    for (MusicHandle h : {broken, missing}) {
      mixer.Play_Module(h, true);
      EXPECT_EQ(mixer.Module_State(h), PlayState::Stopped);
      int order = -1, row = -1;
      EXPECT_FALSE(mixer.Module_Position(h, order, row));
    }
  }
}

// A mixer that ends while its opening thread still reads waits for it.
TEST(MixerTest, AMixerEndingWhileModulesAreOpenedBehindEndsCleanly) {
  // The four loaders capture reads and bytes by reference, and both outlive the mixer's block.
  // Ending the mixer while loading may still be under way must neither hang nor crash, and no
  // loader may run twice.
  auto bytes = Read_File(Music_File("bgmusic2"));
  ASSERT_TRUE(bytes);
  std::atomic<int> reads{0};
  {
    Mixer mixer(kRate);
    for (int i = 0; i < 4; ++i)
      mixer.Add_Module([&] {
        ++reads;
        return *bytes;
      });
    mixer.Open_Waiting_Modules();
  }
  // Loaders still waiting when the mixer ends may never run, so only an upper bound holds.
  EXPECT_LE(reads, 4);
}
