#include "gfx/pixel_rows.h"

#include <algorithm>
#include <vector>

// This file is compiled with -O3 (see CMakeLists.txt) so that the loops below
// are vectorised; keep them free of branches the vectoriser cannot turn into
// masks. Sums stay within 16 bits so that the vectors hold 16 lanes of 16 bits.
namespace {
using Byte = std::uint8_t;

// x / 255 rounded to the nearest, for x + 128 < 65536: with t = x + 128,
// (t + t / 256) / 256, which is (t x 257) / 65536, a 16-bit high multiply.
[[gnu::always_inline]] inline Byte Div255(std::uint16_t x) {
  return Byte((std::uint32_t(std::uint16_t(x + 128)) * 257u) >> 16);
}

[[gnu::always_inline]] inline void Darken_Loop(Byte* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = Div255(std::uint16_t(bytes[i] * 196u));
}

[[gnu::always_inline]] inline void Blend_Keyed_Loop(const Byte* source, Byte* target, int pixels, int alpha,
                                                     Pixel key) {
  const Byte key_blue = Byte(Blue(key)), key_green = Byte(Green(key)), key_red = Byte(Red(key));
  const unsigned weight = unsigned(alpha), rest = 255u - weight;
  // In chunks: first which bytes to keep (all three of a key pixel), then
  // every byte blended and the kept ones put back, both as straight loops.
  constexpr int kChunk = 256;
  Byte keep[kChunk * 3];
  for (int first = 0; first < pixels; first += kChunk) {
    const int n = std::min(kChunk, pixels - first);
    const Byte* s = source + std::size_t(first) * 3;
    Byte* t = target + std::size_t(first) * 3;
    for (int p = 0; p < n; ++p) {
      bool keyed = (s[3 * p] == key_blue) & (s[3 * p + 1] == key_green) & (s[3 * p + 2] == key_red);
      Byte k = keyed ? 0xff : 0;
      keep[3 * p] = k, keep[3 * p + 1] = k, keep[3 * p + 2] = k;
    }
    for (int i = 0; i < 3 * n; ++i) {
      Byte mixed = Div255(std::uint16_t(weight * s[i] + rest * t[i]));
      t[i] = Byte((t[i] & keep[i]) | (mixed & ~keep[i]));
    }
  }
}

[[gnu::always_inline]] inline void Select_Loop(const Pixel* picture, const Byte* mask, const Pixel* under, Pixel* out,
                                                int count) {
  for (int i = 0; i < count; ++i) out[i] = mask[i] ? picture[i] : under[i];
}

void Darken_Baseline(Byte* b, std::size_t n) { Darken_Loop(b, n); }
void Blend_Keyed_Baseline(const Byte* s, Byte* t, int n, int a, Pixel k) { Blend_Keyed_Loop(s, t, n, a, k); }
void Select_Baseline(const Pixel* p, const Byte* m, const Pixel* u, Pixel* o, int n) { Select_Loop(p, m, u, o, n); }

[[gnu::target("avx2")]] void Darken_Avx2(Byte* b, std::size_t n) { Darken_Loop(b, n); }
[[gnu::target("avx2")]] void Blend_Keyed_Avx2(const Byte* s, Byte* t, int n, int a, Pixel k) {
  Blend_Keyed_Loop(s, t, n, a, k);
}
[[gnu::target("avx2")]] void Select_Avx2(const Pixel* p, const Byte* m, const Pixel* u, Pixel* o, int n) {
  Select_Loop(p, m, u, o, n);
}

constexpr PixelRows kBaseline{"SSE2", Darken_Baseline, Blend_Keyed_Baseline, Select_Baseline};
constexpr PixelRows kAvx2{"AVX2", Darken_Avx2, Blend_Keyed_Avx2, Select_Avx2};

std::vector<PixelRows> Runnable() {
  std::vector<PixelRows> rows{kBaseline};
  if (__builtin_cpu_supports("avx2")) rows.push_back(kAvx2);
  return rows;
}
}  // namespace

std::span<const PixelRows> Runnable_Pixel_Rows() {
  static const std::vector<PixelRows> rows = Runnable();
  return rows;
}

const PixelRows& Pixel_Rows() {
  static const PixelRows& best = Runnable_Pixel_Rows().back();
  return best;
}
