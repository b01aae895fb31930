/*
 * Decodes BMP bytes into a Surface after checking the header fields and the pixel data's extent
 * against the buffer. Load_Bmp_File reads a whole file, capped in size, and hands it to
 * Decode_Bmp. The Surface is written only when decoding succeeds. Rows are read bottom-up unless
 * the height is negative. 32-bit pixels with bit-field masks are rescaled channel by channel.
 */
#include "gfx/bmp_file.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/byte_reader.h"

namespace {
constexpr std::int64_t kMaxSide = 16384;
// Together with kMaxSide this keeps width * height and every row offset far from overflow and
// bounds the allocation.
constexpr std::int64_t kMaxPixels = std::int64_t(64) << 20;

// Extracts the channel selected by mask and scales it to 0..255.
int Channel(std::uint32_t value, std::uint32_t mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  // With mask 0x7C00 the shift is 10 and max is 31, so a field of 16 becomes (4080 + 15) / 31 =
  // 132, and 31 becomes 255.
  std::uint64_t max = mask >> shift;
  std::uint64_t v = (value & mask) >> shift;
  return int((v * 255 + max / 2) / max);  // 64 bits: a mask may be 32 bits wide
}
}  // namespace

bool Decode_Bmp(std::span<const std::uint8_t> bytes, Surface& out) {
  ByteReader file(bytes);
  if (file.U8() != 'B' || file.U8() != 'M') return false;
  file.Skip(8);  // file size and reserved words: not trusted
  std::uint32_t pixel_offset = file.U32();
  std::uint32_t header_size = file.U32();
  std::int64_t width = file.I32(), height = file.I32();
  file.U16();  // planes
  int bits = file.U16();
  std::uint32_t compression = file.U32();
  // The header reads are checked together by Ok() here; a header under 40 bytes is refused.
  if (!file.Ok() || header_size < 40) return false;
  if (bits != 24 && bits != 32) return false;
  // Compression 0 is plain pixels and 3 is bit fields, taken only at 32 bits.
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    return false;

  std::uint32_t red_mask = 0xFF0000, green_mask = 0xFF00, blue_mask = 0xFF;
  if (compression == 3) {
    // The masks follow the 14-byte file header and the first 40 bytes of the info header, whatever
    // the header's size.
    file.Seek(14 + 40);
    red_mask = file.U32(), green_mask = file.U32(), blue_mask = file.U32();
    if (!file.Ok()) return false;
  }

  // Rows are padded to 4 bytes: width 5 at 24 bits gives 15 bytes, stored as 16.
  std::size_t row_bytes = (std::size_t(width) * std::size_t(bits / 8) + 3) / 4 * 4;
  // pixel_offset is checked first so that the subtraction cannot wrap below zero.
  if (pixel_offset > bytes.size() || row_bytes * std::size_t(height) > bytes.size() - pixel_offset) return false;

  Surface picture{int(width), int(height), Surface::Unfilled{}};  // every pixel is decoded below
  bool plain = compression == 0;
  for (int y = 0; y < int(height); ++y) {
    // In a bottom-up file, output row 0 reads the last stored row.
    int src_row = top_down ? y : int(height) - 1 - y;
    const std::uint8_t* p = bytes.data() + pixel_offset + row_bytes * std::size_t(src_row);
    Pixel* dst = picture.Row(y);
    if (bits == 24) {
      for (int x = 0; x < int(width); ++x, p += 3) dst[x] = Rgb(p[2], p[1], p[0]);
    } else if (plain) {
      for (int x = 0; x < int(width); ++x, p += 4) dst[x] = Rgb(p[2], p[1], p[0]);
    } else {
      for (int x = 0; x < int(width); ++x, p += 4) {
        // Pixel bytes are little-endian, so byte 0 is the low byte the masks select from.
        std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                          (std::uint32_t(p[3]) << 24);
        dst[x] = Rgb(Channel(v, red_mask), Channel(v, green_mask), Channel(v, blue_mask));
      }
    }
  }
  out = std::move(picture);
  return true;
}

bool Load_Bmp_File(const std::string& path, Surface& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // The cap is the largest accepted pixel data plus room for headers, so an oversized file is
  // refused before anything is allocated.
  if (size <= 0 || size > (std::streamoff(kMaxPixels) * 4 + 4096)) return false;
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  return Decode_Bmp(bytes, out);
}
