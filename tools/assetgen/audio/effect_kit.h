// The voices the sound effects are built from: glass, bells, coins, wood,
// held brass-like tones, bubbles and noise puffs, placed at a time in seconds.
#pragma once

#include "audio/dsp.h"

namespace sfx {

using sound::Signal;

// A glassy crystal ring (a struck glass or crystal: few, stretched partials).
void Glass(Signal& s, double at, double midi, double amp, double decay = 0.3);
// A small bell (hum an octave down, minor-third tierce, bright nominal).
void Bell(Signal& s, double at, double midi, double amp, double decay = 0.6);
// A coin or metal piece: dense inharmonic partials, short, with a click.
void Coin(Signal& s, double at, double hz, double amp, double decay, std::uint64_t seed);
// A wooden knock: a damped low partial set and a noise tick.
void Wood(Signal& s, double at, double hz, double amp, double decay, std::uint64_t seed);
// A held tone with harmonic partials falling as 1/k^tilt (brass-like when
// bright), with an attack and a release inside `seconds`.
void Held(Signal& s, double at, double seconds, double midi, double amp, int harmonics, double tilt,
          double attack, double release);
// A bubble: a short sine sweeping up.
void Bubble(Signal& s, double at, double f0, double f1, double seconds, double amp);
// Band-passed noise with an attack and a decay.
void Puff(Signal& s, double at, double seconds, double hz, double q, double amp, double attack, double decay,
          std::uint64_t seed);

}  // namespace sfx
