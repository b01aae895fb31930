/*
 * Copies only the cursor's opaque pixels, clipped to the target, then touches the clipped area so
 * the change is presented.
 */
#include "platform/display.h"

void Draw_Cursor(Display& display, CursorHandle cursor, Surface& target, int x, int y) {
  const CursorImage* image = display.Cursor_Image(cursor);
  if (!image) return;
  const Surface& p = image->picture;
  Rect area = Intersect({x, y, p.Width(), p.Height()}, target.Bounds());
  if (area.Empty()) return;
  for (int ty = area.y; ty < area.Bottom(); ++ty) {
    int sy = ty - y;
    // sy and tx - x index the cursor picture, whose corner sits at (x, y).
    const std::uint8_t* opaque = image->opaque.data() + std::size_t(sy) * std::size_t(p.Width());
    const Pixel* src = p.Row(sy);
    Pixel* dst = target.Row(ty);
    for (int tx = area.x; tx < area.Right(); ++tx)
      if (opaque[tx - x]) dst[tx] = src[tx - x];
  }
  target.Touch(area);
}
