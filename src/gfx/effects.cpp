#include "gfx/effects.h"

#include <algorithm>
#include <array>

#include "common/conventions.h"

namespace {
std::array<std::uint8_t, 256> Make_Darken_Table() {
  std::array<std::uint8_t, 256> table{};
  for (int v = 1; v < 256; ++v) table[std::size_t(v)] = std::uint8_t(Round_Div(v * 196, 255));
  return table;
}
}  // namespace

void Darken(cDIBSection& surface) {
  static const std::array<std::uint8_t, 256> table = Make_Darken_Table();
  const std::size_t used = std::size_t(surface.Width()) * 3;
  for (int row = 0; row < surface.Height(); ++row) {
    std::uint8_t* p = surface.DIBSectionBitsPtr() + std::size_t(row) * std::size_t(surface.BytesPerScanLine());
    for (std::size_t i = 0; i < used; ++i) p[i] = table[p[i]];
  }
}

void Blend_Keyed(const cDIBSection& source, cDIBSection& target, int alpha, bool magenta_key) {
  alpha = std::clamp(alpha, 0, 255);
  const int beta = 255 - alpha;
  const std::uint8_t key_green = magenta_key ? 0 : 255;
  const int width = std::min(source.Width(), target.Width());
  const int height = std::min(source.Height(), target.Height());
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* s = source.DIBSectionBitsPtr() + std::size_t(row) * std::size_t(source.BytesPerScanLine());
    std::uint8_t* t = target.DIBSectionBitsPtr() + std::size_t(row) * std::size_t(target.BytesPerScanLine());
    for (int px = 0; px < width; ++px, s += 3, t += 3) {
      if (s[0] == 255 && s[1] == key_green && s[2] == 255) continue;
      // (alpha x s + beta x t) / 255 never lies exactly halfway (255 is odd),
      // so adding 127 before dividing rounds to the nearest.
      for (int c = 0; c < 3; ++c) t[c] = std::uint8_t((alpha * s[c] + beta * t[c] + 127) / 255);
    }
  }
}
