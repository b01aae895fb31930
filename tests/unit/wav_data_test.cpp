// Reading WAV data: the PCM kinds the game uses, and files that are not.
#include <gtest/gtest.h>

#include "platform/wav_data.h"
#include "support/wav_fixture.h"

TEST(WavDataTest, ReadsPcmOfEachKind) {
  // Expected samples are floats in -1..1. 16-bit values are signed and divided by 32768: 0x8000
  // reads as -32768, giving -1.0. 8-bit values are unsigned around 128 and divided by 128: 192
  // gives 64 / 128 = 0.5.
  struct Case {
    std::vector<int> values;
    int channels, rate, bits;
    std::vector<float> expected;
  } cases[] = {
      {{0, 16384, 0x8000, 0x7FFF}, 1, 44100, 16, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
      {{1, 2, 3, 4}, 2, 22050, 16, {1 / 32768.0f, 2 / 32768.0f, 3 / 32768.0f, 4 / 32768.0f}},
      {{128, 192, 0, 255}, 1, 11025, 8, {0.0f, 0.5f, -1.0f, 127 / 128.0f}},
  };
  for (const Case& c : cases) {
    auto sound = Decode_Wav(wav_fixture::Pcm(c.values, c.channels, c.rate, c.bits));
    ASSERT_TRUE(sound) << c.bits << " bits, " << c.channels << " channels";
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->bytes_per_frame, c.channels * c.bits / 8);
    // Frames count values per channel, so the four stereo values make 2 frames.
    EXPECT_EQ(sound->Frames(), c.values.size() / std::size_t(c.channels));
    EXPECT_EQ(sound->samples, c.expected);
  }
}

TEST(WavDataTest, SkipsOtherChunksAndKeepsWhatACutFileHolds) {
  auto bytes = wav_fixture::Pcm({10, 20, 30, 40});
  // a "LIST" chunk of odd length (padded to even) before "data"
  std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 follows the RIFF header and a 16-byte fmt chunk, so the 12 inserted bytes (8 of
  // chunk header, 3 of data, 1 pad) sit just before the data chunk.
  bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
  auto sound = Decode_Wav(bytes);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->Frames(), 4u);

  auto cut = wav_fixture::Pcm({10, 20, 30, 40});
  cut.resize(cut.size() - 3);  // the data chunk says 8 bytes, 5 are there
  sound = Decode_Wav(cut);
  ASSERT_TRUE(sound);
  // At two bytes a frame, the five bytes left give two frames and the last byte is dropped.
  EXPECT_EQ(sound->Frames(), 2u) << "whole frames only";
}

TEST(WavDataTest, RefusesWhatIsNotPlainPcm) {
  auto good = wav_fixture::Pcm({1, 2, 3, 4});
  auto with = [&](std::size_t at, std::uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  EXPECT_FALSE(Decode_Wav({}));
  EXPECT_FALSE(Decode_Wav(std::vector<std::uint8_t>(good.begin(), good.begin() + 30))) << "header cut short";
  // The offsets follow the plain 44-byte header: 0 holds the RIFF tag, 8 the WAVE tag, 20 the
  // format code, 22 the channel count and 34 the bits per sample.
  EXPECT_FALSE(Decode_Wav(with(0, 'X'))) << "not RIFF";
  EXPECT_FALSE(Decode_Wav(with(8, 'X'))) << "not WAVE";
  EXPECT_FALSE(Decode_Wav(with(20, 3))) << "float format";
  EXPECT_FALSE(Decode_Wav(with(22, 6))) << "six channels";
  EXPECT_FALSE(Decode_Wav(with(34, 24))) << "24 bits";
  EXPECT_FALSE(Decode_Wav(std::vector<std::uint8_t>(good.begin(), good.begin() + 44))) << "no sound data";
}
