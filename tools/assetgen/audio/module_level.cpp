/*
 * Measures a module by rendering it once through libopenmpt at 44100 Hz, and scales its samples
 * toward a loudness target. Measure serialises the module, plays it without repeats, and
 * accumulates the RMS and peak over both channels. Set_Level measures once, picks the smallest of
 * the target, peak-limit and headroom gains, and scales every sample. It reports the level by
 * scaling the measured one, since the player mixes linearly, rather than rendering a second time.
 */
#include "audio/module_level.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace music {

Level Measure(const xm::Module& module) {
  const fileout::Bytes bytes = xm::Write(module);
  // A stream with no buffer discards libopenmpt's log output.
  std::ostream quiet(nullptr);
  openmpt::module player(bytes.data(), bytes.size(), quiet);
  // Repeat count 0 plays the song once, so a looping song still ends.
  player.set_repeat_count(0);
  constexpr int kRate = 44100, kBlock = 4096;
  std::vector<float> buffer(2 * kBlock);
  Level level;
  double sum = 0;
  std::size_t frames = 0;
  // Reads blocks of up to 4096 frames until the player returns 0 at the end.
  for (std::size_t got; (got = player.read_interleaved_stereo(kRate, kBlock, buffer.data())) > 0;) {
    for (std::size_t i = 0; i < 2 * got; ++i) {
      sum += double(buffer[i]) * buffer[i];
      level.peak = std::max(level.peak, double(std::fabs(buffer[i])));
    }
    frames += got;
  }
  level.seconds = double(frames) / kRate;
  // RMS over both channels' samples together; an empty render gives 0.
  level.rms = frames ? std::sqrt(sum / double(2 * frames)) : 0;
  return level;
}

Level Set_Level(xm::Module& module, double rms, double peak_limit) {
  const Level before = Measure(module);
  // A silent module cannot be scaled toward a target and is returned unchanged.
  if (before.rms <= 0 || before.peak <= 0) return before;
  // The samples were made at half of full scale: they can be raised twice.
  const double gain = std::min({rms / before.rms, peak_limit / before.peak, 1.99});
  for (xm::Instrument& in : module.instruments)
    for (xm::Sample& s : in.samples)
      for (std::int16_t& v : s.data) v = std::int16_t(std::clamp(std::lround(v * gain), -32767l, 32767l));
  // the player mixes linearly: the level scales with the samples
  Level after = before;
  after.rms *= gain;
  after.peak *= gain;
  return after;
}

}  // namespace music
