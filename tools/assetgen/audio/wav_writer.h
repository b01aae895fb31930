// 16-bit PCM mono WAV files.
#pragma once

#include <string>

#include "audio/dsp.h"
#include "file_out.h"

namespace sound {

// The RIFF WAVE bytes of the signal (clamped to -1..1).
fileout::Bytes Wav_Bytes(const Signal& s, int rate = kRate);
bool Write_Wav(const std::string& path, const Signal& s, int rate = kRate);
// The signal as 16-bit sample values, rounded and clamped.
std::vector<std::int16_t> To_Pcm16(const Signal& s);

}  // namespace sound
