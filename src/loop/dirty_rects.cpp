/*
 * Keeps a 1-based table of changed Stage areas. Add appends until 300 are held and drops the rest.
 * Flush copies each area to the window, then empties the table.
 */
#include "loop/dirty_rects.h"

DirtyRectTable Dirty;

void Add_Dirty_Rect(int x, int y, int width, int height) {
  if (Dirty.DirtyCount >= kDirtyRectSlots) return;
  Dirty.DirtyRects[std::size_t(++Dirty.DirtyCount)] = {x, y, width, height};
}

void Flush_Dirty_Rects(Surface& window, const Surface& stage) {
  for (int i = 1; i <= Dirty.DirtyCount; ++i) {
    const Rect& r = Dirty.DirtyRects[std::size_t(i)];
    Blit(window, r.x, r.y, stage, r.x, r.y, r.w, r.h);
  }
  Dirty.DirtyCount = 0;
}

void Clear_Dirty_Rects() { Dirty.DirtyCount = 0; }
