/*
 * Packs one 32 × 32 cairo picture into .cur bytes: a header and single directory entry, a 40-byte
 * bitmap header, bottom-up BGRA rows and bottom-up mask rows. All sizes are compile-time constants
 * because kSize is fixed.
 */
#include "cur_writer.h"

#include <cstdint>

#include "canvas.h"

namespace cur {

fileout::Bytes Encode(cairo_surface_t* picture, int hotspot_x, int hotspot_y) {
  // With kSize 32, colour is 4096 bytes and the mask 128, so the image is 4264 bytes. It starts at
  // byte 22, after 6 header bytes and 16 entry bytes.
  constexpr std::uint32_t kColourBytes = kSize * kSize * 4;
  constexpr std::uint32_t kMaskRowBytes = 4;  // 32 bits, already a multiple of 4
  constexpr std::uint32_t kMaskBytes = kMaskRowBytes * kSize;
  constexpr std::uint32_t kImageBytes = 40 + kColourBytes + kMaskBytes;
  constexpr std::uint32_t kImageOffset = 6 + 16;

  fileout::Bytes out;
  out.reserve(kImageOffset + kImageBytes);
  fileout::Put16(out, 0);  // reserved
  fileout::Put16(out, 2);  // cursor
  fileout::Put16(out, 1);  // one picture
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(0);  // no palette
  out.push_back(0);
  // No range check is made. Values are truncated to 16 bits.
  fileout::Put16(out, static_cast<std::uint16_t>(hotspot_x));
  fileout::Put16(out, static_cast<std::uint16_t>(hotspot_y));
  fileout::Put32(out, kImageBytes);
  fileout::Put32(out, kImageOffset);

  fileout::Put32(out, 40);
  fileout::Put32(out, kSize);
  // The height covers both the colour rows and the mask rows.
  fileout::Put32(out, kSize * 2);  // colour bitmap plus mask
  fileout::Put16(out, 1);
  fileout::Put16(out, 32);
  fileout::Put32(out, 0);
  fileout::Put32(out, kColourBytes + kMaskBytes);
  fileout::Put32(out, 0);
  fileout::Put32(out, 0);
  fileout::Put32(out, 0);
  fileout::Put32(out, 0);

  bool opaque[kSize][kSize];
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      const canvas::Pixel p = canvas::GetPixel(picture, x, y);
      // The result is kept for the mask pass. Transparent pixels are written as zero bytes.
      opaque[y][x] = p.a >= 128;
      if (opaque[y][x]) {
        out.push_back(p.b);
        out.push_back(p.g);
        out.push_back(p.r);
        out.push_back(255);
      } else {
        for (int i = 0; i < 4; ++i) out.push_back(0);
      }
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (!opaque[y][byte * 8 + bit]) bits |= 0x80 >> bit;
      out.push_back(bits);
    }
  }
  return out;
}

bool Write(const std::string& path, cairo_surface_t* picture, int hotspot_x, int hotspot_y) {
  return fileout::WriteFile(path, Encode(picture, hotspot_x, hotspot_y));
}

}  // namespace cur
