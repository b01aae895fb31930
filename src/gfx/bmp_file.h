// Windows bitmap files (24 and 32 bits per pixel, uncompressed or with bit
// fields). A missing, truncated or malformed file is refused, never trusted.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/surface.h"

bool Decode_Bmp(std::span<const std::uint8_t> bytes, Surface& out);
bool Load_Bmp_File(const std::string& path, Surface& out);
