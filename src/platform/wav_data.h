// PCM sound data read from a RIFF WAVE file (8-bit unsigned or 16-bit signed
// PCM, one or two channels), as floats in -1..1.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct PcmSound {
  int rate = 0;            // frames per second
  int channels = 0;        // 1 or 2
  int bytes_per_frame = 0; // in the file: positions are reported in its bytes
  std::vector<float> samples;  // interleaved

  std::size_t Frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
};

// Nothing when the bytes are not a WAVE file of that kind or are cut short.
std::optional<PcmSound> Decode_Wav(std::span<const std::uint8_t> bytes);
