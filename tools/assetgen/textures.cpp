/*
 * Deterministic colour functions of position and seed, built from fractal noise (Fbm2) at several
 * scales plus a per-pixel hash, each mapped onto a blend between palette colours. The same inputs
 * always give the same colour. Each layer adds its own constant to the seed, so the layers do not
 * line up.
 */
#include "textures.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace textures {

using art::Mix;
using art::Rgb;

Rgb Parchment(double x, double y, std::uint32_t seed) {
  const double blotch = noise::Fbm2(x / 110.0, y / 110.0, 4, 0.55, seed);
  // The scale is 46 along x but 2.6 along y, so the fibres form long horizontal streaks.
  const double fibre = noise::Fbm2(x / 46.0, y / 2.6, 3, 0.5, seed + 7);
  // The coordinates are truncated, so the grain is constant within each whole pixel.
  const double grain = noise::Hash(static_cast<int>(x), static_cast<int>(y), seed + 13);
  // The blend weight is 0 for blotch up to 0.1875 and 1 from 0.8125 on.
  Rgb c = Mix(art::kParchmentLight, art::kParchment, std::clamp(blotch * 1.6 - 0.3, 0.0, 1.0));
  // Darkening starts only above a blotch of 0.55 and is capped at 0.45; for example, a blotch of
  // 0.8 gives 0.35.
  c = Mix(c, art::kParchmentDark, std::clamp((blotch - 0.55) * 1.4, 0.0, 0.45));
  c = art::Scale(c, 0.965 + 0.06 * fibre + 0.018 * (grain - 0.5));
  if (grain > 0.9994) c = Mix(c, art::kParchmentBurnt, 0.3);
  return c;
}

// It uses the same +7 and +13 offsets as Parchment, so its fibres and grain match Parchment's at
// kDialogParchmentSeed. A 9-pixel mottle around a fixed 0.55 takes the place of the broad
// blotches.
Rgb DialogPaper(double x, double y) {
  const std::uint32_t seed = kDialogParchmentSeed;
  const double fibre = noise::Fbm2(x / 46.0, y / 2.6, 3, 0.5, seed + 7);
  const double grain = noise::Hash(static_cast<int>(x), static_cast<int>(y), seed + 13);
  const double mottle = noise::Fbm2(x / 9.0, y / 9.0, 2, 0.5, seed + 17);
  Rgb c = Mix(art::kParchmentLight, art::kParchment, 0.55 + 0.3 * (mottle - 0.5));
  c = art::Scale(c, 0.97 + 0.05 * fibre + 0.02 * (grain - 0.5));
  if (grain > 0.9994) c = Mix(c, art::kParchmentBurnt, 0.3);
  return c;
}

Rgb Oak(double u, double v, std::uint32_t seed) {
  const double warp = noise::Fbm2(u / 90.0, v / 14.0, 3, 0.5, seed);
  // The ring period across the grain is 2π / 0.55, about 11.4 units, and the warp shifts the rings
  // by up to 22 times its value.
  const double rings = 0.5 + 0.5 * std::sin((v + 22.0 * warp) * 0.55);
  const double fine = noise::Fbm2(u / 38.0, v * 0.9, 2, 0.5, seed + 3);
  // Dividing u by 3 stretches each pore mark over three units along the grain.
  const double pores = noise::Hash(static_cast<int>(u / 3.0), static_cast<int>(v), seed + 5);
  // Squaring the rings narrows the light bands. Pores darken their spot by 0.12 before the clamp.
  double t = 0.22 + 0.42 * rings * rings + 0.3 * (fine - 0.5);
  if (pores > 0.93) t -= 0.12;
  return Mix(art::kOakDark, art::kOakLight, std::clamp(t, 0.0, 1.0));
}

Rgb Stone(double x, double y, double tone, std::uint32_t seed) {
  const double large = noise::Fbm2(x / 30.0, y / 30.0, 3, 0.5, seed);
  const double grain = noise::Hash(static_cast<int>(x), static_cast<int>(y), seed + 9);
  // A tone of ±1 moves t by ±0.12.
  const double t = 0.5 + 0.12 * tone + 0.35 * (large - 0.5) + 0.08 * (grain - 0.5);
  // t = 0.5 gives exactly kStone; t = 0.62 gives kStone blended 24% towards kStoneLight.
  Rgb c = t < 0.5 ? Mix(art::kStoneDark, art::kStone, t * 2.0) : Mix(art::kStone, art::kStoneLight, t * 2.0 - 1.0);
  if (grain > 0.995) c = art::Scale(c, 0.8);
  return c;
}

double EdgeBurn(double x, double y, double w, double h, double margin, std::uint32_t seed) {
  // Using w - 1 and h - 1 makes d zero on the last column and row as well as the first.
  const double d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
  // The ragged margin ranges from 0.65 to 1.35 times `margin` as the noise goes from 0 to 1: about
  // 58 to 122 for a margin of 90.
  const double ragged = margin * (0.65 + 0.7 * noise::Fbm2(x / 24.0, y / 24.0, 3, 0.5, seed));
  const double t = 1.0 - std::clamp(d / ragged, 0.0, 1.0);
  // Squaring makes the burn fall off quickly: halfway into the ragged margin, t is 0.5 and the
  // result is 0.25.
  return t * t;
}

}  // namespace textures
