/*
 * Each voice scales a fixed partial table with Decayed and Louder and adds it into s from
 * Frames(at). A caller's decay therefore multiplies every partial's own time constant: Glass with
 * 0.3 gives 0.3 s and 0.165 s to its first two partials. Coin and Wood add a noise Puff for their
 * attack. Held and Bubble render into their own buffer first and then Mix_In it.
 */
#include "audio/effect_kit.h"

#include <cmath>

namespace sfx {

using sound::Frames;
using sound::Note_Hz;
using sound::Partial;

namespace {
// Both helpers take the table by value, so the static tables stay unchanged between calls.
std::vector<Partial> Decayed(std::vector<Partial> partials, double decay) {
  for (Partial& p : partials) p.decay *= decay;
  return partials;
}
std::vector<Partial> Louder(std::vector<Partial> partials, double amp) {
  for (Partial& p : partials) p.amp *= amp;
  return partials;
}
}  // namespace

void Glass(Signal& s, double at, double midi, double amp, double decay) {
  static const std::vector<Partial> kGlass = {
      {1.0, 1.0, 1.0}, {2.32, 0.35, 0.55}, {4.25, 0.2, 0.3}, {6.63, 0.1, 0.16}};
  sound::Add_Tone(s, Frames(at), Note_Hz(midi), Louder(Decayed(kGlass, decay), amp), 0.001);
}

void Bell(Signal& s, double at, double midi, double amp, double decay) {
  static const std::vector<Partial> kBell = {{0.5, 0.3, 1.4},  {1.0, 1.0, 1.0},  {1.19, 0.35, 0.7},
                                             {1.5, 0.2, 0.55}, {2.0, 0.45, 0.5}, {2.51, 0.18, 0.32},
                                             {3.01, 0.12, 0.22}, {4.07, 0.08, 0.12}};
  sound::Add_Tone(s, Frames(at), Note_Hz(midi), Louder(Decayed(kBell, decay), amp), 0.002);
}

void Coin(Signal& s, double at, double hz, double amp, double decay, std::uint64_t seed) {
  static const std::vector<Partial> kCoin = {{1.0, 1.0, 1.0},   {1.41, 0.7, 0.85}, {2.16, 0.6, 0.7},
                                             {2.91, 0.45, 0.55}, {3.83, 0.35, 0.45}, {5.12, 0.25, 0.3}};
  sound::Add_Tone(s, Frames(at), hz, Louder(Decayed(kCoin, decay), amp * 0.5), 0.0005);
  // The click is 20 ms of noise around 6 kHz, louder than the tone it sits on (0.6 against 0.5 of
  // amp).
  Puff(s, at, 0.02, 6000, 1.0, amp * 0.6, 0.0005, 0.003, seed);
}

void Wood(Signal& s, double at, double hz, double amp, double decay, std::uint64_t seed) {
  static const std::vector<Partial> kWood = {{1.0, 1.0, 1.0}, {2.7, 0.45, 0.5}, {5.1, 0.2, 0.25}};
  sound::Add_Tone(s, Frames(at), hz, Louder(Decayed(kWood, decay), amp), 0.0008);
  // The tick's noise band lies 2.5 times above the pitch and lasts twice the decay.
  Puff(s, at, decay * 2, hz * 2.5, 1.2, amp * 0.5, 0.0005, decay * 0.3, seed);
}

void Held(Signal& s, double at, double seconds, double midi, double amp, int harmonics, double tilt,
          double attack, double release) {
  std::vector<Partial> partials;
  // Harmonic k gets amp/k^tilt, so tilt 1 gives 1, 1/2, 1/3 and so on. With no decay, each partial
  // lasts exactly as long as the presized buffer.
  for (int k = 1; k <= harmonics; ++k) partials.push_back({double(k), amp / std::pow(double(k), tilt), 0.0});
  Signal tone(Frames(seconds), 0.0f);
  sound::Add_Tone(tone, 0, Note_Hz(midi), partials, attack);
  const std::size_t rel = Frames(release);
  // The release ramps the last `release` seconds down linearly, so the final frame is zero.
  for (std::size_t i = 0; i < rel && i < tone.size(); ++i) tone[tone.size() - 1 - i] *= float(double(i) / double(rel));
  sound::Mix_In(s, tone, Frames(at), 1.0);
}

void Bubble(Signal& s, double at, double f0, double f1, double seconds, double amp) {
  Signal b;
  // The glide's decay constant is 40% of its length, and Fade_Ends then fades out its last 30%.
  sound::Add_Glide(b, 0, seconds, f0, f1, amp, seconds * 0.4);
  sound::Fade_Ends(b, 0.002, seconds * 0.3);
  sound::Mix_In(s, b, Frames(at), 1.0);
}

void Puff(Signal& s, double at, double seconds, double hz, double q, double amp, double attack, double decay,
          std::uint64_t seed) {
  sound::Add_Noise(s, Frames(at), seconds, sound::Biquad::Band_Pass(hz, q), amp, attack, decay, seed);
}

}  // namespace sfx
