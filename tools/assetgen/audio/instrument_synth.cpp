/*
 * Builds single XM samples from parameter sets: plucked strings, looped held tones, struck tones
 * and ready-made drums. Each builder fills a float signal with sinusoids and band-passed noise
 * through the sound helpers, then hands it to Finish. Finish scales the peak to half of full
 * scale, converts to 16-bit PCM, stores the loop points and tunes the sample to the frequency it
 * was made at. Only Held_Sample sets a loop; it rounds every frequency to a whole number of cycles
 * per loop so the loop repeats without a seam.
 */
#include "audio/instrument_synth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "audio/wav_writer.h"

namespace music {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// Finish brings every sample's peak to this value, which is why Set_Level may raise the samples by
// up to 1.99 times without clipping them.
constexpr double kSamplePeak = 0.5;  // room for the module's level to be raised later

// Adds a sinusoid with a constant amplitude from `from` to the end, by a
// rotating phasor (cheap and exact enough over a few seconds).
void Add_Sine(sound::Signal& s, std::size_t from, double hz, double amp, double phase, int rate,
              const std::vector<float>* envelope = nullptr) {
  // Multiplying by `turn` advances the phase by 2π·hz/rate per frame, so z.imag() traces the sine;
  // 440 Hz at 44100 Hz turns about 0.0627 rad per frame.
  const std::complex<double> turn = std::polar(1.0, kTwoPi * hz / rate);
  std::complex<double> z = std::polar(1.0, phase);
  for (std::size_t i = from; i < s.size(); ++i) {
    // Frames past the end of a short envelope play at full amplitude; Held_Sample passes an
    // attack-length envelope, so its loop is never enveloped.
    const double e = envelope && i < envelope->size() ? (*envelope)[i] : 1.0;
    s[i] += float(amp * e * z.imag());
    z *= turn;
    // Every 1024 frames z is pulled back to unit length, so rounding in the repeated
    // multiplications cannot make the amplitude drift.
    if ((i & 1023) == 0) z /= std::abs(z);
  }
}

// A silent signal (peak 0) is left unscaled rather than divided by zero; a loop length of 0 marks
// a one-shot.
xm::Sample Finish(sound::Signal& s, int rate, double hz, std::size_t loop_start, std::size_t loop_length) {
  const double peak = sound::Peak(s);
  if (peak > 0) sound::Scale(s, kSamplePeak / peak);
  xm::Sample sample;
  sample.data = sound::To_Pcm16(s);
  sample.loop_start = loop_start;
  sample.loop_length = loop_length;
  xm::Tune(sample, rate, hz);
  return sample;
}

// Frequency ratio of an interval in cents, 1200 to the octave: 7 cents gives about 1.00405.
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }
}  // namespace

xm::Sample Pluck_Sample(const Pluck& p, double midi, int rate) {
  const double hz = sound::Note_Hz(midi);
  sound::Signal s(sound::Frames(p.seconds, rate), 0.0f);
  std::vector<sound::Partial> partials;
  for (int k = 1; k < 60; ++k) {
    const double ratio = k * std::sqrt(1 + p.stretch * k * k);
    const double shape = std::fabs(std::sin(std::numbers::pi * k * p.position));
    // Partial k sits at ratio k·sqrt(1 + stretch·k²), so stretch 0.00008 puts harmonic 10 at
    // 10.04; harmonics with a node at the plucking point vanish (position 0.25 silences k = 4, 8,
    // ...), amplitude falls as 1/k^tilt and the decay time shrinks as sustain/(1 + damping·k²).
    partials.push_back({ratio, shape / std::pow(double(k), p.tilt), p.sustain / (1 + p.damping * k * k)});
  }
  sound::Add_Tone(s, 0, hz, partials, 0.0015, rate);
  // The second string of a course reuses the same partials, detuned by `course` cents.
  if (p.course > 0) sound::Add_Tone(s, 0, hz * Cents(p.course), partials, 0.0015, rate);
  s.resize(sound::Frames(p.seconds, rate));
  if (p.body > 0) {
    // Both resonances are filtered from the same dry signal before either is added, so one band
    // does not feed the other; the 120 Hz band is weighted 1.5 against 1 for the 260 Hz band.
    sound::Signal body = s;
    sound::Biquad::Band_Pass(120, 2.5, rate).Apply(body);
    sound::Signal air = s;
    sound::Biquad::Band_Pass(260, 2.0, rate).Apply(air);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += float(p.body * (body[i] * 1.5 + air[i]));
  }
  // The pick noise is centred at eight times the pitch, capped at 6000 Hz; its seed comes from the
  // note, so a given base pitch always gets the same noise.
  sound::Add_Noise(s, 0, 0.03, sound::Biquad::Band_Pass(std::min(hz * 8, 6000.0), 1.0, rate), p.pick, 0.0005,
                   0.004, std::uint64_t(midi * 17), rate);
  s.resize(sound::Frames(p.seconds, rate));
  // No fade-in, so the attack stays sharp; only the last 0.08 s are faded.
  sound::Fade_Ends(s, 0.0, 0.08, rate);
  return Finish(s, rate, hz, 0, 0);
}

xm::Sample Held_Sample(const Held& h, double midi, int rate) {
  const std::size_t attack = sound::Frames(h.attack, rate), loop = sound::Frames(h.loop_seconds, rate);
  // Whole cycles in the loop: the pitch moves by at most half a cycle per loop.
  auto whole = [&](double f) { return std::round(f * double(loop) / rate) * rate / double(loop); };
  const double hz = whole(sound::Note_Hz(midi));
  // The signal is exactly the attack plus one loop, and the loop starts where the attack ends.
  sound::Signal s(attack + loop, 0.0f);
  // Each partial of each copy draws its own starting phase from this seeded noise, so the result
  // is repeatable for a given note.
  sound::Noise phases(std::uint64_t(midi * 31 + 7));

  std::vector<float> bloom_env;
  for (std::size_t copy = 0; copy < h.detunes.size(); ++copy) {
    const double base = whole(hz * Cents(h.detunes[copy]));
    // Copies are scaled by 1/sqrt(count): three copies get about 0.577 each.
    const double copy_gain = 1.0 / std::sqrt(double(h.detunes.size()));
    // The loop covers the listed harmonics, or, with a formant, up to harmonic 79; it stops at
    // 0.45 of the rate (19845 Hz at 44100 Hz).
    for (std::size_t k = 1; k <= h.harmonics.size() || (h.formant_hz > 0 && k < 80); ++k) {
      const double f = base * double(k);
      if (f >= rate * 0.45) break;
      double amp = k <= h.harmonics.size() ? h.harmonics[k - 1] : 0.0;
      if (h.formant_hz > 0) {
        // An open "ah": resonances near 700, 1150 and 2600 Hz over a 1/k source.
        auto peak = [f](double centre, double width, double gain) {
          const double x = (f - centre) / width;
          return gain / (1 + x * x);
        };
        // The formant shape replaces the harmonics list entirely; formant_hz only switches it on,
        // since the resonance centres are fixed.
        amp = (peak(700, 130, 1.0) + peak(1150, 160, 0.6) + peak(2600, 250, 0.25) + 0.04) / std::sqrt(double(k));
      }
      // Amplitude halves at high_cut_hz and falls as 1/(1 + (f/cut)²) above it: with a 2800 Hz
      // cut, a partial at 5600 Hz is divided by 5.
      amp /= 1 + std::pow(f / h.high_cut_hz, 2);
      // Partials this faint are skipped, which also drops harmonics listed as 0.
      if (amp < 1e-4) continue;
      // The bloom: during the attack harmonic k rises from darker to full.
      bloom_env.assign(attack, 1.0f);
      for (std::size_t i = 0; i < attack && h.bloom > 0; ++i) {
        const double x = double(i) / double(attack);
        // Each partial starts at 1 − bloom and reaches full level at the end of the attack; the
        // exponent 0.4·(k−1) keeps the fundamental flat and makes higher harmonics open later.
        // With bloom 0.8, harmonic 6 is at 0.2 + 0.8·0.5² = 0.4 halfway through.
        bloom_env[i] = float(1 - h.bloom + h.bloom * std::pow(x, 0.4 * double(k - 1)));
      }
      Add_Sine(s, 0, f, amp * copy_gain, kTwoPi * (double(phases.Next()) + 1) / 2, rate, &bloom_env);
    }
  }
  if (h.noise > 0) {
    // A band of noise of exactly one loop's length, filtered around the circle.
    sound::Signal band(loop);
    sound::Noise noise(std::uint64_t(midi * 13 + 5));
    for (float& v : band) v = noise.Next();
    auto filter = sound::Biquad::Band_Pass(std::min(hz * h.noise_ratio, rate * 0.4), h.noise_q, rate);
    // The first pass only primes the filter's state with the band's end, so Apply then filters
    // from a state that continues across the wrap and the band stays seamless as a loop.
    for (float v : band) filter.Run(v);
    filter.Apply(band);
    const double level = h.noise / std::max(1e-9, sound::Peak(band));
    // The offset maps frame `attack` to band[0], so the noise wraps exactly at the loop's ends:
    // with attack 3969 and loop 44100, i = 3969 reads (3969 + 44100 − 3969) % 44100 = 0.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += float(level * band[(i + loop - attack % loop) % loop]);
  }
  if (h.chiff > 0)
    sound::Add_Noise(s, 0, h.attack, sound::Biquad::Band_Pass(std::min(hz * 4, 8000.0), 1.0, rate), h.chiff,
                     0.003, h.attack * 0.3, std::uint64_t(midi * 3 + 1), rate);
  // Tuned to the rounded frequency, so the loop is exact at the pitch the player computes.
  return Finish(s, rate, hz, attack, loop);
}

xm::Sample Struck_Sample(const Struck& st, double midi, int rate) {
  const double hz = sound::Note_Hz(midi);
  sound::Signal s(sound::Frames(st.seconds, rate), 0.0f);
  sound::Add_Tone(s, 0, hz, st.partials, 0.001, rate);
  s.resize(sound::Frames(st.seconds, rate));
  sound::Add_Noise(s, 0, 0.05, sound::Biquad::Band_Pass(std::min(st.mallet_hz, rate * 0.4), 1.0, rate), st.mallet,
                   0.0005, 0.006, std::uint64_t(midi * 7 + 3), rate);
  sound::Fade_Ends(s, 0.0, 0.1, rate);
  return Finish(s, rate, hz, 0, 0);
}

// The drum is copied, given a 0.02 s fade at its end and tuned as MIDI 60, so a note at middle C
// plays it as made.
xm::Sample Drum_Sample(const sound::Signal& drum, int rate) {
  sound::Signal s = drum;
  sound::Fade_Ends(s, 0.0, 0.02, rate);
  return Finish(s, rate, sound::Note_Hz(60), 0, 0);
}

}  // namespace music
