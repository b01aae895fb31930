// Test fixtures for sound: WAV bytes built by hand, and reading a rendered
// stereo buffer.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wav_fixture {

inline void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
inline void Tag(std::vector<std::uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}

// A PCM WAV file of 16-bit values (interleaved when stereo), or 8-bit ones.
inline std::vector<std::uint8_t> Pcm(const std::vector<int>& values, int channels = 1, int rate = 44100,
                                     int bits = 16) {
  std::vector<std::uint8_t> b;
  const std::uint32_t data = std::uint32_t(values.size() * std::size_t(bits / 8));
  Tag(b, "RIFF");
  Put(b, 36 + data, 4);
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, std::uint32_t(channels), 2);
  Put(b, std::uint32_t(rate), 4);
  Put(b, std::uint32_t(rate * channels * bits / 8), 4);
  Put(b, std::uint32_t(channels * bits / 8), 2);
  Put(b, std::uint32_t(bits), 2);
  Tag(b, "data");
  Put(b, data, 4);
  for (int v : values) Put(b, std::uint32_t(v), bits / 8);
  return b;
}

// n frames of one 16-bit value (a level that is easy to follow through a mix).
inline std::vector<std::uint8_t> Level(int value, int frames, int rate = 44100) {
  return Pcm(std::vector<int>(std::size_t(frames), value), 1, rate);
}

// The frames 0, 1, 2, ... as 16-bit values: a ramp that tells where playback is.
inline std::vector<std::uint8_t> Ramp(int frames) {
  std::vector<int> v;
  for (int i = 0; i < frames; ++i) v.push_back(i);
  return Pcm(v);
}

constexpr float kUnit = 1.0f / 32768.0f;  // one step of a 16-bit value

// The largest absolute value of one channel (0 left, 1 right) of a stereo buffer.
inline float Peak(const std::vector<float>& stereo, int channel) {
  float p = 0;
  for (std::size_t i = std::size_t(channel); i < stereo.size(); i += 2) p = std::max(p, std::fabs(stereo[i]));
  return p;
}

}  // namespace wav_fixture
