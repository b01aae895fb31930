#include "audio/effect_loop.h"

#include <cmath>
#include <cstdlib>

#include "audio/effect_kit.h"

namespace sfx {

namespace {
constexpr double kSeconds = 2.0;

// Runs a filter twice around the circle: the second pass starts from the
// state the first ended in, so the output joins up with itself.
void Filter_Circular(sound::Signal& s, sound::Biquad filter) {
  for (float v : s) filter.Run(v);
  filter.Apply(s);
}

// Folds everything past the end back onto the start.
void Wrap(sound::Signal& s, std::size_t length) {
  for (std::size_t i = length; i < s.size(); ++i) s[i % length] += s[i];
  s.resize(length);
}

// The rotation that starts the loop at the upward zero crossing with the
// least energy around it.
std::size_t Quiet_Start(const sound::Signal& s) {
  const std::size_t n = s.size(), window = sound::Frames(0.01);
  std::size_t best = 0;
  double best_energy = 1e30;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(s[(i + n - 1) % n] < 0 && s[i] >= 0)) continue;
    double energy = 0;
    for (std::size_t j = 0; j < window; ++j) energy += double(s[(i + j) % n]) * s[(i + j) % n];
    if (energy < best_energy) best_energy = energy, best = i;
  }
  return best;
}
}  // namespace

sound::Signal Cauldron_Loop() {
  const std::size_t length = sound::Frames(kSeconds);
  sound::Signal s(length, 0.0f);

  // The simmer: brown-ish noise low-passed around the circle.
  sound::Noise noise(4301);
  for (float& v : s) v = noise.Next() * 0.5f;
  Filter_Circular(s, sound::Biquad::Low_Pass(220, 0.8));
  Filter_Circular(s, sound::Biquad::Low_Pass(400, 0.7));

  // Bubbles at seeded places, sizes and pitches.
  sound::Noise dice(4302);
  auto uniform = [&dice] { return (double(dice.Next()) + 1.0) * 0.5; };
  for (int i = 0; i < 26; ++i) {
    const double at = uniform() * kSeconds, size = 0.03 + 0.05 * uniform();
    const double low = 160 + 260 * uniform();
    Bubble(s, at, low, low * (2.0 + uniform()), size, 0.25 + 0.35 * uniform());
  }
  Wrap(s, length);
  Filter_Circular(s, sound::Biquad::High_Pass(30, 0.7));

  const std::size_t start = Quiet_Start(s);
  sound::Signal turned(length);
  for (std::size_t i = 0; i < length; ++i) turned[i] = s[(start + i) % length];
  return turned;
}

}  // namespace sfx
