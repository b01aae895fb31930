/*
 * Flattens a Cairo image surface into 24-bit BMP bytes, reading its pixels as 32-bit words and
 * writing the rows last to first as blue, green, red with zero padding; Write24 saves those bytes.
 */
#include "bmp_writer.h"

#include <cstdint>

namespace bmp {

fileout::Bytes Encode24(cairo_surface_t* picture) {
  // Flushing makes any pending drawing reach the pixel data before it is read.
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  // Rounds width × 3 up to a multiple of 4: width 5 needs 15 bytes and is stored as 16.
  const std::uint32_t row_bytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t image_bytes = row_bytes * static_cast<std::uint32_t>(height);
  constexpr std::uint32_t kHeaders = 14 + 40;

  fileout::Bytes out;
  out.reserve(kHeaders + image_bytes);
  out.push_back('B');
  out.push_back('M');
  fileout::Put32(out, kHeaders + image_bytes);
  fileout::Put32(out, 0);         // reserved
  fileout::Put32(out, kHeaders);  // offset of the pixels
  fileout::Put32(out, 40);
  fileout::Put32(out, static_cast<std::uint32_t>(width));
  fileout::Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
  fileout::Put16(out, 1);                                   // planes
  fileout::Put16(out, 24);                                  // bits per pixel
  fileout::Put32(out, 0);                                   // no compression
  fileout::Put32(out, image_bytes);
  // 2835 pixels per metre in both directions.
  fileout::Put32(out, 2835);  // 72 dpi
  fileout::Put32(out, 2835);
  fileout::Put32(out, 0);
  fileout::Put32(out, 0);

  for (int y = height - 1; y >= 0; --y) {
    // Cairo's 32-bit formats keep each pixel as a native-endian word with blue in the low byte;
    // the top byte is dropped.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = row[x];
      out.push_back(v & 0xFF);
      out.push_back((v >> 8) & 0xFF);
      out.push_back((v >> 16) & 0xFF);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

bool Write24(const std::string& path, cairo_surface_t* picture) {
  return fileout::WriteFile(path, Encode24(picture));
}

}  // namespace bmp
