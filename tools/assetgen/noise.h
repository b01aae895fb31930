// Seeded randomness for textures: a small PRNG and hash-based value noise.
// Everything here depends only on its arguments, so two runs draw the same
// pixels (no global state, no time, no rand()).
#pragma once

#include <cstdint>

namespace noise {

// SplitMix64: fast, well mixed, and fully determined by its seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                        // in [0, 1)
  double Range(double lo, double hi);      // in [lo, hi)

 private:
  std::uint64_t state_;
};

// A value in [0, 1) fixed by the lattice point and the seed.
double Hash(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1] (bicubic-free: quintic fade between lattice
// values), one and two dimensional.
double Value1(double x, std::uint32_t seed);
double Value2(double x, double y, std::uint32_t seed);

// Fractal sum of `octaves` layers of Value2, each twice as fine and `gain`
// times as strong; normalised to [0, 1].
double Fbm2(double x, double y, int octaves, double gain, std::uint32_t seed);
double Fbm1(double x, int octaves, double gain, std::uint32_t seed);

}  // namespace noise
