// Any bytes as a cursor file: a cursor taken in has a sane size, its hotspot
// on the picture, one opacity flag a pixel and black where it is not drawn;
// a 32 x 32 cursor written by the asset generator's cursor writer reads back
// as the same cursor.
#include <cairo.h>

#include <cstdint>

#include "canvas.h"
#include "cur_writer.h"
#include "platform/cursor_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CursorImage cursor;
  if (!Read_Cursor({data, size}, cursor)) {
    Require(cursor.Empty() && cursor.opaque.empty());
    return 0;
  }
  const int w = cursor.picture.Width(), h = cursor.picture.Height();
  Require(w >= 1 && w <= 256 && h >= 1 && h <= 256 && cursor.opaque.size() == std::size_t(w) * std::size_t(h));
  Require(cursor.HotspotX >= 0 && cursor.HotspotX < w && cursor.HotspotY >= 0 && cursor.HotspotY < h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t o = cursor.opaque[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      Require(o == 0 || o == 1);
      if (!o) Require(cursor.picture.At(x, y) == kBlack);
    }
  if (w != cur::kSize || h != cur::kSize) return 0;

  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel p = cursor.picture.At(x, y);
      bool o = cursor.opaque[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      canvas::SetPixel(canvas, x, y,
                       {std::uint8_t(Red(p)), std::uint8_t(Green(p)), std::uint8_t(Blue(p)), std::uint8_t(o ? 255 : 0)});
    }
  auto written = cur::Encode(canvas, cursor.HotspotX, cursor.HotspotY);
  cairo_surface_destroy(canvas);
  CursorImage back;
  Require(Read_Cursor(written, back));
  Require(back.HotspotX == cursor.HotspotX && back.HotspotY == cursor.HotspotY && back.opaque == cursor.opaque);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Require(back.picture.At(x, y) == cursor.picture.At(x, y));
  return 0;
}
