/*
 * Runs the Pixel_Rows row functions over cDIBSection rows, finding each row's start from
 * BytesPerScanLine, so rows are handled one at a time and the padding at their ends is skipped.
 */
#include "gfx/effects.h"

#include <algorithm>

#include "gfx/pixel_rows.h"

void Darken(cDIBSection& surface) {
  const std::size_t used = std::size_t(surface.Width()) * 3;  // the padding stays as it is
  const auto darken = Pixel_Rows().darken;
  for (int row = 0; row < surface.Height(); ++row)
    darken(surface.DIBSectionBitsPtr() + std::size_t(row) * std::size_t(surface.BytesPerScanLine()), used);
}

void Blend_Keyed(const cDIBSection& source, cDIBSection& target, int alpha, bool magenta_key) {
  // An out-of-range alpha is clamped rather than refused.
  alpha = std::clamp(alpha, 0, 255);
  const Pixel key = magenta_key ? kMagenta : kWhite;
  // Surfaces of different sizes are blended only over their common top-left area.
  const int width = std::min(source.Width(), target.Width());
  const int height = std::min(source.Height(), target.Height());
  const auto blend = Pixel_Rows().blend_keyed;
  for (int row = 0; row < height; ++row)
    blend(source.DIBSectionBitsPtr() + std::size_t(row) * std::size_t(source.BytesPerScanLine()),
          target.DIBSectionBitsPtr() + std::size_t(row) * std::size_t(target.BytesPerScanLine()), width, alpha, key);
}
