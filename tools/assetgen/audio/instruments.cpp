/*
 * Turns an instrument name into an XM instrument. A fixed table maps each melodic kind to the
 * pitches to sample, a lambda that synthesises one sample per pitch, a volume envelope and
 * vibrato, and whether notes are held. Make_Instrument builds drums as a single sample from
 * Drum(); for the other kinds it builds one sample per base pitch and a keymap that sends each
 * note to the nearest base. Results are cached by name in a static map, so each kind is
 * synthesised at most once per run.
 */
#include "audio/instruments.h"

#include <cmath>
#include <functional>
#include <map>

#include "audio/drums.h"
#include "audio/instrument_synth.h"

namespace music {

namespace {
// Bass, timpani and the frame drum are made at the lower rate.
constexpr int kHigh = 44100, kLow = 22050;

// How an instrument is played by the module: its envelope and release.
struct Playing {
  // Envelope points in XM form, volume up to 64; the default is flat at full volume, held at point
  // 1 until release, then faded out.
  std::vector<std::pair<int, int>> envelope{{0, 64}, {1, 64}};
  int sustain = 1;
  int fadeout = 1024;
  int vibrato_depth = 0, vibrato_rate = 0, vibrato_sweep = 0;
};

// `make` is called once per entry of `bases`, in order, so sample b belongs to bases[b].
struct Kind {
  std::vector<double> bases;  // the pitches sampled (MIDI); notes use the nearest
  std::function<xm::Sample(double midi)> make;
  Playing playing;
  bool held = false;
};

// Amplitudes 1/k, a sawtooth spectrum: Saw(3) is {1, 0.5, 0.333...}.
std::vector<double> Saw(int count) {
  std::vector<double> h;
  for (int k = 1; k <= count; ++k) h.push_back(1.0 / k);
  return h;
}

const Playing kRinging{};
// Envelope rising over points 0, 2 and 4 to 64, sustained at point 2, fadeout 2200, vibrato depth
// 5, rate 18, sweep 30.
const Playing kWind{{{0, 0}, {2, 50}, {4, 64}}, 2, 2200, 5, 18, 30};
const Playing kPad{{{0, 0}, {10, 64}}, 1, 700, 2, 14, 60};
// Flat envelope and a long fadeout: drums are never released, so their decay comes from the sample
// itself.
const Playing kDrum{{{0, 64}, {1, 64}}, 1, 4096};

// Built on the first call and shared by every later call.
const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kKinds = {
      {"lute", {{48, 67}, [](double m) { return Pluck_Sample({2.2, 0.18, 1.0, 0.015, 0.00008, 0.35, 3, 0.2, 0.9}, m, kHigh); },
                Playing{{{0, 64}, {1, 64}}, 1, 1024}}},
      {"harp", {{48, 72}, [](double m) { return Pluck_Sample({3.0, 0.3, 2.2, 0.008, 0.00005, 0.1, 0, 0.08, 1.2}, m, kHigh); },
                Playing{{{0, 64}, {1, 64}}, 1, 512}}},
      {"dulcimer", {{60, 79}, [](double m) { return Pluck_Sample({2.0, 0.09, 1.3, 0.01, 0.0001, 0.15, 5, 0.35, 0.7}, m, kHigh); },
                    kRinging}},
      {"bass", {{36, 48}, [](double m) { return Pluck_Sample({2.0, 0.22, 1.4, 0.03, 0.00005, 0.2, 0, 0.1, 1.3}, m, kLow); },
                Playing{{{0, 64}, {1, 64}}, 1, 1500}}},
      {"flute", {{72, 84}, [](double m) {
                   Held h;
                   h.harmonics = {1, 0.35, 0.16, 0.06, 0.03, 0.015};
                   // The comma operator lets several fields be set in one statement.
                   h.noise = 0.05, h.noise_ratio = 2.3, h.noise_q = 1.2, h.attack = 0.09, h.chiff = 0.12;
                   return Held_Sample(h, m, kHigh);
                 }, kWind, true}},
      {"recorder", {{72, 84}, [](double m) {
                      Held h;
                      h.harmonics = {1, 0.12, 0.22, 0.04, 0.06, 0.01};
                      h.noise = 0.03, h.noise_ratio = 3.0, h.attack = 0.06, h.chiff = 0.2;
                      return Held_Sample(h, m, kHigh);
                    }, Playing{{{0, 0}, {2, 56}, {3, 64}}, 2, 2400, 3, 16, 40}, true}},
      {"strings", {{48, 67}, [](double m) {
                     Held h;
                     h.harmonics = Saw(48);
                     // Three copies at 0, +7 and −7 cents make the ensemble.
                     h.high_cut_hz = 2800, h.detunes = {0, 7, -7}, h.noise = 0.01, h.noise_ratio = 6;
                     h.attack = 0.15, h.bloom = 0.3, h.loop_seconds = 2.0;
                     return Held_Sample(h, m, kHigh);
                   }, kPad, true}},
      {"choir", {{60, 72}, [](double m) {
                   Held h;
                   // No harmonics list: formant_hz switches Held_Sample to its fixed vowel shape.
                   h.formant_hz = 700, h.detunes = {0, 9, -9}, h.attack = 0.2, h.loop_seconds = 2.0;
                   return Held_Sample(h, m, kHigh);
                 }, Playing{{{0, 0}, {14, 64}}, 1, 500, 3, 12, 50}, true}},
      {"organ", {{48, 72}, [](double m) {
                   Held h;
                   // The zeros drop harmonics 5 and 7, since Held_Sample skips partials below
                   // 1e-4.
                   h.harmonics = {1, 0.6, 0.3, 0.35, 0, 0.18, 0, 0.12};
                   h.detunes = {0, 2}, h.attack = 0.03;
                   return Held_Sample(h, m, kHigh);
                 }, Playing{{{0, 0}, {2, 64}}, 1, 1200}, true}},
      {"horn", {{53, 67}, [](double m) {
                  Held h;
                  h.harmonics = Saw(14);
                  h.high_cut_hz = 1800, h.bloom = 0.8, h.attack = 0.08, h.noise = 0.015, h.detunes = {0, 4};
                  return Held_Sample(h, m, kHigh);
                }, Playing{{{0, 0}, {3, 64}}, 1, 1500, 2, 16, 50}, true}},
      {"bell", {{67, 84}, [](double m) {
                  Struck s;
                  // Each partial gives its ratio to the pitch, then level and decay time in the
                  // order Pluck_Sample fills them; the 0.5 entry sounds an octave below the note.
                  s.partials = {{0.5, 0.3, 2.0},  {1.0, 1.0, 1.5},  {1.19, 0.35, 1.0}, {1.5, 0.2, 0.8},
                                {2.0, 0.45, 0.7}, {2.51, 0.18, 0.45}, {3.01, 0.12, 0.3}, {4.07, 0.08, 0.18}};
                  s.seconds = 3.5, s.mallet = 0.15, s.mallet_hz = 2500;
                  return Struck_Sample(s, m, kHigh);
                }, kRinging}},
      {"glock", {{79, 91}, [](double m) {
                   Struck s;
                   s.partials = {{1, 1, 1.1}, {2.76, 0.35, 0.35}, {5.40, 0.12, 0.15}, {8.93, 0.06, 0.08}};
                   s.seconds = 2.2, s.mallet = 0.2, s.mallet_hz = 6000;
                   return Struck_Sample(s, m, kHigh);
                 }, kRinging}},
      {"timpani", {{43}, [](double m) {
                     Struck s;
                     s.partials = {{1, 1, 1.0}, {1.5, 0.45, 0.7}, {1.99, 0.3, 0.55}, {2.44, 0.2, 0.4}, {2.9, 0.1, 0.3}};
                     s.seconds = 2.5, s.mallet = 0.35, s.mallet_hz = 600;
                     return Struck_Sample(s, m, kLow);
                   }, kRinging}},
  };
  return kKinds;
}

// Kinds built from Drum() rather than from the table; timpani is in the table.
const char* const kDrumKinds[] = {"framedrum", "snare", "hat", "tambourine", "cymbal"};

// Linear search over the five names above.
bool Drum_Kind(const std::string& kind) {
  for (const char* d : kDrumKinds)
    if (kind == d) return true;
  return false;
}

void Apply(const Playing& p, xm::Instrument& in) {
  in.volume.points = p.envelope;
  in.volume.sustain = p.sustain;
  in.fadeout = p.fadeout;
  in.vibrato_depth = p.vibrato_depth;
  in.vibrato_rate = p.vibrato_rate;
  in.vibrato_sweep = p.vibrato_sweep;
}
}  // namespace

bool Make_Instrument(const std::string& kind, xm::Instrument& out) {
  // Later requests for a kind get a copy of the first build.
  static std::map<std::string, xm::Instrument> made;  // each kind is synthesised once
  if (auto it = made.find(kind); it != made.end()) {
    out = it->second;
    return true;
  }
  xm::Instrument in;
  in.name = kind;
  if (Drum_Kind(kind)) {
    // Only the frame drum uses the low rate.
    const int rate = kind == "framedrum" ? kLow : kHigh;
    in.samples.push_back(Drum_Sample(Drum(kind, rate), rate));
    Apply(kDrum, in);
  } else {
    auto it = Kinds().find(kind);
    // An unknown kind returns false and leaves `out` and the cache untouched.
    if (it == Kinds().end()) return false;
    const Kind& k = it->second;
    for (double base : k.bases) in.samples.push_back(k.make(base));
    // Each note takes the sample whose base pitch is nearest (MIDI = XM note + 11).
    for (int i = 0; i < xm::kNotes; ++i) {
      const double midi = i + 12;
      std::size_t best = 0;
      for (std::size_t b = 1; b < k.bases.size(); ++b)
        if (std::fabs(k.bases[b] - midi) < std::fabs(k.bases[best] - midi)) best = b;
      in.keymap[std::size_t(i)] = std::uint8_t(best);
    }
    Apply(k.playing, in);
  }
  // Cached only after a complete build.
  made[kind] = in;
  out = in;
  return true;
}

bool Is_Held(const std::string& kind) {
  auto it = Kinds().find(kind);
  // Drums and unknown kinds count as not held.
  return it != Kinds().end() && it->second.held;
}

bool Is_Drum(const std::string& kind) { return Drum_Kind(kind); }

}  // namespace music
