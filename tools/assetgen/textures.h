// Seeded material textures, as colour functions of a position. Generators
// paint them with canvas::PaintPixels and shade them by the common light.
#pragma once

#include <cstdint>

#include "art.h"

namespace textures {

// The seed of the dialogs' parchment: the interior tile and the inner parts
// of the frame corners use it so they match.
constexpr std::uint32_t kDialogParchmentSeed = 0xD1A106u;

// The dialogs' paper: parchment with its fibres and grain but without the
// broad blotches, so the tile, repeated over any width, meets the frame's
// corners and the controls without a visible change of tone.
art::Rgb DialogPaper(double x, double y);

// Warm parchment with faint blotches, horizontal fibres and rare specks.
art::Rgb Parchment(double x, double y, std::uint32_t seed);

// Oak with its grain running along u (v across the grain).
art::Rgb Oak(double u, double v, std::uint32_t seed);

// Fine-grained grey stone; `tone` in about -1..1 shifts a block lighter or
// darker so neighbouring blocks differ.
art::Rgb Stone(double x, double y, double tone, std::uint32_t seed);

// Darkens a colour towards burnt parchment near the edges of a w x h area:
// 0 in the middle, up to 1 at the very edge, over `margin` pixels with a
// ragged noisy border.
double EdgeBurn(double x, double y, double w, double h, double margin, std::uint32_t seed);

}  // namespace textures
