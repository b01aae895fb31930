/*
 * Generators (Add_Tone, Add_Glide, Add_Noise, Mix_In) add into a Signal and grow it with zeros as
 * needed, so layers can be summed in any order. A Biquad keeps its last two inputs and outputs, so
 * one filter object must run over one stream in order. Noise is a seeded xorshift generator. Peak
 * and Loudness measure levels that Trim_Tail and Normalise act on.
 */
#include "audio/dsp.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sound {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// Grow never shrinks the signal, and new frames are zero.
void Grow(Signal& s, std::size_t frames) {
  if (s.size() < frames) s.resize(frames, 0.0f);
}
}  // namespace

double Note_Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
// Rounds to the nearest frame, and negative times give 0: 0.25 s at 44100 gives 11025 frames.
std::size_t Frames(double seconds, int rate) { return std::size_t(std::max(0.0, seconds) * rate + 0.5); }

void Add_Tone(Signal& out, std::size_t start, double hz, const std::vector<Partial>& partials, double attack,
              int rate) {
  // Each partial lasts until it has decayed to -80 dB (or the signal's end).
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // Partials at or above 0.45 of the rate (19845 Hz at 44100) are dropped.
    if (f >= rate * 0.45 || p.amp == 0) continue;
    // 9.2 time constants bring e^-t down to about 1e-4 (-80 dB). A partial with no decay only
    // fills the signal as it already stands, so writing one into an empty signal adds nothing.
    const double seconds = p.decay > 0 ? p.decay * 9.2 : double(out.size() - std::min(out.size(), start)) / rate;
    const std::size_t n = Frames(seconds, rate);
    Grow(out, start + n);
    const double fall = p.decay > 0 ? std::exp(-1.0 / (p.decay * rate)) : 1.0;
    const std::size_t attack_frames = std::max<std::size_t>(1, Frames(attack, rate));
    // a decaying phasor: one complex multiplication per frame
    const std::complex<double> turn = std::polar(fall, kTwoPi * f / rate);
    std::complex<double> z(p.amp, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      // The attack is a linear ramp over at least one frame, so frame 0 is always silent.
      const double a = i < attack_frames ? double(i) / double(attack_frames) : 1.0;
      out[start + i] += float(a * z.imag());
      z *= turn;
    }
  }
}

void Add_Glide(Signal& out, std::size_t start, double seconds, double f0, double f1, double amp, double decay,
               int rate) {
  const std::size_t n = Frames(seconds, rate);
  Grow(out, start + n);
  double phase = 0;
  const double fall = decay > 0 ? std::exp(-1.0 / (decay * rate)) : 1.0;
  double level = amp;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = n > 1 ? double(i) / double(n - 1) : 0.0;
    // The frequency moves exponentially from f0 at the first frame to exactly f1 at the last. The
    // phase is accumulated, so the changing frequency causes no jumps.
    const double f = f0 * std::pow(f1 / f0, t);
    phase += kTwoPi * f / rate;
    out[start + i] += float(level * std::sin(phase));
    level *= fall;
  }
}

Biquad Biquad::Low_Pass(double hz, double q, int rate) {
  // The cutoff is clamped below 0.49 of the rate, and all three filters share w and alpha =
  // sin(w)/(2q).
  const double w = kTwoPi * std::min(hz, rate * 0.49) / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}
Biquad Biquad::High_Pass(double hz, double q, int rate) {
  const double w = kTwoPi * std::min(hz, rate * 0.49) / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}
Biquad Biquad::Band_Pass(double hz, double q, int rate) {
  const double w = kTwoPi * std::min(hz, rate * 0.49) / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad::Biquad(double b0_, double b1_, double b2_, double a0, double a1_, double a2_)
    : b0(b0_ / a0), b1(b1_ / a0), b2(b2_ / a0), a1(a1_ / a0), a2(a2_ / a0) {}

float Biquad::Run(float x) {
  // Direct form I: the new output from the current and two past inputs and the two past outputs.
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return float(y);
}

void Biquad::Apply(Signal& s) {
  for (float& v : s) v = Run(v);
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  // The top 53 bits fill a double's mantissa exactly and give a value in [0, 1), which is mapped
  // to [-1, 1).
  return float(double(state_ >> 11) / double(1ull << 53) * 2.0 - 1.0);
}

// The filter is taken by value, so its state starts from the given filter each time. The same seed
// gives the same noise.
void Add_Noise(Signal& out, std::size_t start, double seconds, Biquad filter, double amp, double attack,
               double decay, std::uint64_t seed, int rate) {
  const std::size_t n = Frames(seconds, rate);
  Grow(out, start + n);
  Noise noise(seed);
  const std::size_t attack_frames = std::max<std::size_t>(1, Frames(attack, rate));
  const double fall = decay > 0 ? std::exp(-1.0 / (decay * rate)) : 1.0;
  double level = amp;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = i < attack_frames ? double(i) / double(attack_frames) : 1.0;
    out[start + i] += float(level * a * filter.Run(noise.Next()));
    level *= fall;
  }
}

void Fade_Ends(Signal& s, double in_seconds, double out_seconds, int rate) {
  const std::size_t in = std::min(s.size(), Frames(in_seconds, rate));
  const std::size_t out = std::min(s.size(), Frames(out_seconds, rate));
  for (std::size_t i = 0; i < in; ++i) s[i] *= float(double(i) / double(in));
  // The last frame becomes 0. When the two fades together are longer than the signal they overlap
  // and both apply.
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(double(i) / double(out));
}

void Remove_Dc(Signal& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  const float mean = float(sum / double(s.size()));
  for (float& v : s) v -= mean;
}

double Peak(const Signal& s) {
  double p = 0;
  for (float v : s) p = std::max(p, double(std::fabs(v)));
  return p;
}

void Trim_Tail(Signal& s, double db, int rate) {
  // -40 dB gives a floor of 1% of the peak, and 10 ms is kept after the last frame above it.
  const double floor = Peak(s) * std::pow(10.0, db / 20.0);
  std::size_t last = s.size();
  while (last > 0 && std::fabs(s[last - 1]) <= floor) --last;
  s.resize(std::min(s.size(), last + Frames(0.01, rate)));
}

double Loudness(const Signal& s, int rate) {
  const std::size_t window = std::max<std::size_t>(1, Frames(0.05, rate));
  if (s.size() <= window) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    // A sound shorter than the window is still divided by the full window (2205 frames at 44100),
    // so it measures quieter than its own RMS.
    return s.empty() ? 0 : std::sqrt(sum / double(window));
  }
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  // The running sum can dip just below zero through rounding, hence the max.
  return std::sqrt(std::max(0.0, best) / double(window));
}

void Scale(Signal& s, double gain) {
  for (float& v : s) v = float(v * gain);
}

void Normalise(Signal& s, double loudness, double peak_limit, int rate) {
  const double now = Loudness(s, rate), peak = Peak(s);
  if (now <= 0 || peak <= 0) return;
  // The smaller gain wins: a target of 0.2 at loudness 0.1 wants 2, a limit of 0.9 at peak 0.6
  // allows 1.5, so 1.5 is used. A silent signal is left as it is.
  Scale(s, std::min(loudness / now, peak_limit / peak));
}

void Mix_In(Signal& out, const Signal& add, std::size_t start, double gain) {
  Grow(out, start + add.size());
  for (std::size_t i = 0; i < add.size(); ++i) out[start + i] += float(add[i] * gain);
}

}  // namespace sound
