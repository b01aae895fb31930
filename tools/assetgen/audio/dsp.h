// Sound building blocks for the generators: signals as float arrays at one
// rate, additive tones, noise, filters, envelopes, level measurement.
// Everything is deterministic (seeded noise, no clock).
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

constexpr int kRate = 44100;
using Signal = std::vector<float>;

// Frequency of a MIDI note number (A4 = 69 = 440 Hz).
double Note_Hz(double midi);
std::size_t Frames(double seconds, int rate = kRate);

// One partial of an additive tone: frequency ratio to the fundamental,
// amplitude, and its decay time constant in seconds (0 = no decay).
struct Partial {
  double ratio, amp, decay;
};
// Adds the partials of a tone at `hz` into `out` from frame `start`, with an
// attack of `attack` seconds. Partials above the Nyquist frequency are left out.
void Add_Tone(Signal& out, std::size_t start, double hz, const std::vector<Partial>& partials, double attack,
              int rate = kRate);
// A sine whose frequency glides exponentially from f0 to f1 over its length,
// with an exponential decay (time constant `decay`, 0 = none).
void Add_Glide(Signal& out, std::size_t start, double seconds, double f0, double f1, double amp, double decay,
               int rate = kRate);

// Biquad filters (RBJ cookbook).
class Biquad {
 public:
  static Biquad Low_Pass(double hz, double q, int rate = kRate);
  static Biquad High_Pass(double hz, double q, int rate = kRate);
  static Biquad Band_Pass(double hz, double q, int rate = kRate);
  float Run(float x);
  void Apply(Signal& s);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Seeded white noise in -1..1.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float Next();

 private:
  std::uint64_t state_;
};

// Adds `seconds` of noise shaped by `filter`, with an attack and an
// exponential decay, from frame `start`.
void Add_Noise(Signal& out, std::size_t start, double seconds, Biquad filter, double amp, double attack,
               double decay, std::uint64_t seed, int rate = kRate);

// Linear fades at both ends (no click at the start or end of a sound).
void Fade_Ends(Signal& s, double in_seconds, double out_seconds, int rate = kRate);
// Subtracts the mean.
void Remove_Dc(Signal& s);
double Peak(const Signal& s);
// Cuts the tail after the last frame louder than `db` below the peak (plus
// 10 ms for the fade).
void Trim_Tail(Signal& s, double db, int rate = kRate);
// The loudest 50 ms of the sound, as an RMS level (0..1).
double Loudness(const Signal& s, int rate = kRate);
void Scale(Signal& s, double gain);
// Scales to the loudness target, but never above the peak limit.
void Normalise(Signal& s, double loudness, double peak_limit, int rate = kRate);
// Adds `add` scaled by gain into `out` from frame `start` (growing `out`).
void Mix_In(Signal& out, const Signal& add, std::size_t start, double gain);

}  // namespace sound
