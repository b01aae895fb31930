// The per-pixel loops of the drawing primitives, one row at a time. Each loop
// is written once as plain code the compiler vectorises, and compiled twice:
// for the processors every 64-bit PC has (SSE2) and for AVX2, which is chosen
// at run time when the processor has it. Both give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/surface.h"

struct PixelRows {
  const char* name;
  // Every byte to 196/255 of its value, rounded to the nearest.
  void (*darken)(std::uint8_t* bytes, std::size_t count);
  // 24-bit pixels (blue, green, red bytes): each target pixel becomes
  // (alpha x source + (255 - alpha) x target) / 255, rounded to the nearest,
  // except where the source pixel is the key colour. alpha is 0..255.
  void (*blend_keyed)(const std::uint8_t* source, std::uint8_t* target, int pixels, int alpha, Pixel key);
  // out[i] = mask[i] ? picture[i] : under[i]; out may be under.
  void (*select)(const Pixel* picture, const std::uint8_t* mask, const Pixel* under, Pixel* out, int count);
};

// The fastest loops this processor runs.
const PixelRows& Pixel_Rows();
// Every variant this processor runs, fastest last.
std::span<const PixelRows> Runnable_Pixel_Rows();
