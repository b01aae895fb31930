// Any bytes as a WAV file: a sound taken in has one or two channels, a sane
// rate, whole frames and samples in -1..1; a mono sound written by the asset
// generator's WAV writer reads back as the same sound to within one step of
// 16-bit sample.
#include <cmath>
#include <cstdint>

#include "audio/wav_writer.h"
#include "platform/wav_data.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto sound = Decode_Wav({data, size});
  if (!sound) return 0;
  Require(sound->channels == 1 || sound->channels == 2);
  Require(sound->rate >= 1000 && sound->rate <= 384000);
  Require(sound->bytes_per_frame == sound->channels || sound->bytes_per_frame == 2 * sound->channels);
  Require(!sound->samples.empty() && sound->samples.size() % std::size_t(sound->channels) == 0);
  Require(sound->Frames() * std::size_t(sound->bytes_per_frame) <= size);
  for (float s : sound->samples) Require(s >= -1.0f && s <= 1.0f);
  if (sound->channels != 1) return 0;

  auto back = Decode_Wav(sound::Wav_Bytes(sound->samples, sound->rate));
  Require(back && back->rate == sound->rate && back->channels == 1 && back->samples.size() == sound->samples.size());
  for (std::size_t i = 0; i < back->samples.size(); ++i)
    Require(std::fabs(back->samples[i] - sound->samples[i]) <= 1.5f / 32768.0f);
  return 0;
}
