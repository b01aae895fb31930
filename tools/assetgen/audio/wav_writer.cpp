/*
 * Turns a float signal into a mono 16-bit PCM WAV: To_Pcm16 clamps and rounds each sample,
 * Wav_Bytes writes the 44-byte header and then those samples, and Write_Wav saves the bytes.
 */
#include "audio/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace sound {

std::vector<std::int16_t> To_Pcm16(const Signal& s) {
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    pcm[i] = std::int16_t(std::lround(std::clamp(double(s[i]), -1.0, 1.0) * 32767.0));
  return pcm;
}

fileout::Bytes Wav_Bytes(const Signal& s, int rate) {
  const std::uint32_t data_bytes = std::uint32_t(s.size() * 2);
  fileout::Bytes out;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk header.
  fileout::Put32(out, 36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  fileout::Put32(out, 16);
  fileout::Put16(out, 1);  // PCM
  fileout::Put16(out, 1);  // mono
  fileout::Put32(out, std::uint32_t(rate));
  fileout::Put32(out, std::uint32_t(rate * 2));
  fileout::Put16(out, 2);
  fileout::Put16(out, 16);
  tag("data");
  fileout::Put32(out, data_bytes);
  for (std::int16_t v : To_Pcm16(s)) fileout::Put16(out, std::uint16_t(v));
  return out;
}

bool Write_Wav(const std::string& path, const Signal& s, int rate) { return fileout::WriteFile(path, Wav_Bytes(s, rate)); }

}  // namespace sound
