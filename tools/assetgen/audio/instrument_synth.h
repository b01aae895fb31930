// How the instruments' samples are made: every builder gives one sample at
// a base pitch (MIDI note), tuned for the XM player.
#pragma once

#include <vector>

#include "audio/dsp.h"
#include "audio/xm_module.h"

namespace music {

// A plucked or hammered string: harmonics shaped by the plucking point, the
// higher ones dying sooner, slightly stretched; a pick noise; an optional
// wooden body and a second string a little out of tune (a course of two).
struct Pluck {
  double seconds = 2.5;
  double position = 0.18;     // plucking point along the string, 0..0.5
  double sustain = 1.2;       // decay time constant of the fundamental, s
  double damping = 0.012;     // harmonic k decays (1 + damping k^2) times faster
  double stretch = 0.00008;   // inharmonicity
  double body = 0.0;          // 0..1: resonance of a wooden body
  double course = 0.0;        // detune of a second string, in cents (0 = one string)
  double pick = 0.25;         // pick noise level
  double tilt = 1.0;          // harmonic amplitudes fall as 1/k^tilt
};
xm::Sample Pluck_Sample(const Pluck& p, double midi, int rate);

// A held tone for a loop: harmonic amplitudes, detuned copies (an ensemble),
// a breath or bow noise band, a bright bloom at the attack; the loop holds a
// whole number of cycles of everything in it, so it repeats without a seam.
struct Held {
  std::vector<double> harmonics;   // amplitude of harmonic 1, 2, ...
  double formant_hz = 0;           // when set: a vocal "ah" colour (formants at fixed pitches)
  double high_cut_hz = 20000;      // gentle spectral roll-off above this
  std::vector<double> detunes{0};  // ensemble copies, in cents
  double noise = 0;                // level of the looped noise band
  double noise_ratio = 2.0;        // its centre, as a multiple of the pitch
  double noise_q = 1.5;
  double attack = 0.08;            // s before the loop
  double chiff = 0;                // breath burst at the attack
  double bloom = 0;                // 0..1: the attack starts darker and opens up
  double loop_seconds = 1.0;
};
xm::Sample Held_Sample(const Held& h, double midi, int rate);

// A struck tone (bell, glockenspiel, timpani): partials with their own decays
// and a mallet noise.
struct Struck {
  std::vector<sound::Partial> partials;
  double seconds = 2.5;
  double mallet = 0.2;
  double mallet_hz = 3000;
};
xm::Sample Struck_Sample(const Struck& s, double midi, int rate);

// A one-shot sound already made (drums), tuned as middle C.
xm::Sample Drum_Sample(const sound::Signal& s, int rate);

}  // namespace music
