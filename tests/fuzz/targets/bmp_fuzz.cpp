// Any bytes as a BMP file: a picture taken in has a sane size, and written by
// the asset generator's BMP writer it reads back as the same pixels.
#include <cairo.h>

#include <cstdint>

#include "bmp_writer.h"
#include "gfx/bmp_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Surface picture;
  if (!Decode_Bmp({data, size}, picture)) return 0;
  const int w = picture.Width(), h = picture.Height();
  Require(w >= 1 && h >= 1 && w <= 16384 && h <= 16384 && std::int64_t(w) * h <= std::int64_t(size));

  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  Require(cairo_surface_status(canvas) == CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(canvas);
  unsigned char* pixels = cairo_image_surface_get_data(canvas);
  const int stride = cairo_image_surface_get_stride(canvas);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | (picture.At(x, y) & 0xFFFFFFu);
  }
  cairo_surface_mark_dirty(canvas);
  auto written = bmp::Encode24(canvas);
  cairo_surface_destroy(canvas);

  Surface back;
  Require(Decode_Bmp(written, back) && back.Width() == w && back.Height() == h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Require((back.At(x, y) & 0xFFFFFFu) == (picture.At(x, y) & 0xFFFFFFu));
  return 0;
}
