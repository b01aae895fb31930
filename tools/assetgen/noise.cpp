/*
 * Deterministic randomness with no shared state: Rng advances a 64-bit counter and mixes it, Hash
 * scrambles a lattice point and a seed into [0, 1), Value1 and Value2 blend neighbouring lattice
 * hashes with a quintic fade, and Fbm1 and Fbm2 sum those over finer, weaker octaves.
 */
#include "noise.h"

namespace noise {

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits times 2^-53 give an exact multiple of 2^-53, so the result lies in [0, 1) and
// never reaches 1.0.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

double Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h >> 8) * (1.0 / 16777216.0);
}

namespace {

// 6t^5 - 15t^4 + 10t^3 maps 0 to 0, 0.5 to 0.5 and 1 to 1, with flat slope at both ends so
// neighbouring cells join without creases.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int Floor(double v) {
  const int i = static_cast<int>(v);
  return (v < i) ? i - 1 : i;
}

}  // namespace

double Value1(double x, std::uint32_t seed) {
  const int ix = Floor(x);
  const double t = Fade(x - ix);
  const double a = Hash(ix, 0, seed), b = Hash(ix + 1, 0, seed);
  return a + (b - a) * t;
}

double Value2(double x, double y, std::uint32_t seed) {
  const int ix = Floor(x), iy = Floor(y);
  const double tx = Fade(x - ix), ty = Fade(y - iy);
  const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double Fbm2(double x, double y, int octaves, double gain, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * Value2(x, y, seed + 101u * o);
    total += weight;
    weight *= gain;
    x *= 2.0;
    y *= 2.0;
  }
  // Dividing by the summed weights keeps the result in one Value2 range; gain 0.5 over three
  // octaves gives weights 1, 0.5 and 0.25, total 1.75. octaves must be at least one, or total
  // stays 0.
  return sum / total;
}

double Fbm1(double x, int octaves, double gain, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * Value1(x, seed + 101u * o);
    total += weight;
    weight *= gain;
    x *= 2.0;
  }
  return sum / total;
}

}  // namespace noise
