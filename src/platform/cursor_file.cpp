/*
 * Decodes a .cur file from bytes. The directory header gives the hotspot and where the bitmap
 * lies, and the bitmap's 24- or 32-bit colour rows and 1-bit AND mask are turned from bottom-up
 * rows into a top-down picture plus an opaque map. A malformed field returns false, and out is
 * then left empty.
 */
#include "platform/cursor_file.h"

#include "common/byte_reader.h"
#include "platform/files.h"

bool Read_Cursor(std::span<const std::uint8_t> bytes, CursorImage& out) {
  out = CursorImage{};
  ByteReader file(bytes);
  std::uint16_t reserved = file.U16(), type = file.U16(), count = file.U16();
  // Only the first directory entry is used, so a count of zero has no image to read.
  if (!file.Ok() || reserved != 0 || (type != 1 && type != 2) || count == 0) return false;
  file.Skip(4);  // width, height, colour count, reserved: the bitmap header is authoritative
  int hot_x = file.U16(), hot_y = file.U16();
  std::uint32_t size = file.U32(), offset = file.U32();
  // Comparing size with bytes.size() - offset keeps the bound from overflowing as offset + size
  // could.
  if (!file.Ok() || offset >= bytes.size() || size > bytes.size() - offset) return false;

  ByteReader image(bytes.subspan(offset, size));
  std::uint32_t header_size = image.U32();
  std::int32_t width = std::int32_t(image.U32()), doubled_height = std::int32_t(image.U32());
  image.U16();  // planes
  int bits = image.U16();
  std::uint32_t compression = image.U32();
  if (!image.Ok() || header_size < 40 || compression != 0) return false;
  // The stored height covers the colour image and the mask together, so it must be even; 64 gives
  // a 32-row cursor.
  if (width <= 0 || width > 256 || doubled_height <= 0 || doubled_height > 512 || doubled_height % 2) return false;
  if (bits != 32 && bits != 24) return false;
  int height = doubled_height / 2;
  image.Seek(header_size);

  // Rows are padded to 4 bytes: width 30 at 24 bits gives 90 bytes, rounded to 92; its mask row is
  // 4 bytes.
  std::size_t colour_row = (std::size_t(width) * std::size_t(bits / 8) + 3) / 4 * 4;
  std::size_t mask_row = (std::size_t(width) + 31) / 32 * 4;
  auto colour = image.Bytes(colour_row * std::size_t(height));
  auto mask = image.Bytes(mask_row * std::size_t(height));
  if (!image.Ok()) return false;

  out.picture = Surface(width, height, kBlack);
  out.opaque.assign(std::size_t(width) * std::size_t(height), 0);
  for (int y = 0; y < height; ++y) {
    int src_row = height - 1 - y;  // bottom row first
    const std::uint8_t* c = colour.data() + colour_row * std::size_t(src_row);
    const std::uint8_t* m = mask.data() + mask_row * std::size_t(src_row);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* px = c + std::size_t(x) * std::size_t(bits / 8);
      bool and_bit = (m[x / 8] >> (7 - x % 8)) & 1;
      // A pixel shows when its AND bit is clear and, at 32 bits, its alpha is at least 128; 24-bit
      // pixels have no alpha.
      bool visible = !and_bit && (bits == 24 || px[3] >= 128);
      if (!visible) continue;
      out.picture.At(x, y) = Rgb(px[2], px[1], px[0]);
      out.opaque[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 1;
    }
  }
  // A hotspot outside the picture falls back to 0.
  out.HotspotX = hot_x < width ? hot_x : 0;
  out.HotspotY = hot_y < height ? hot_y : 0;
  return true;
}

bool Load_Cursor_File(const std::string& path, CursorImage& out) {
  auto bytes = Read_File(path, 1 << 20);
  if (!bytes) {
    out = CursorImage{};
    return false;
  }
  return Read_Cursor(*bytes, out);
}
