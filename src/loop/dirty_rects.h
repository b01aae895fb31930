// The areas of the Stage that changed in this frame and must reach the
// window: at most 300 a frame; further ones are dropped.
#pragma once

#include <array>

#include "core/surface.h"

constexpr int kDirtyRectSlots = 300;

struct DirtyRectTable {
  std::array<Rect, kDirtyRectSlots + 1> DirtyRects{};  // 1..DirtyCount used
  int DirtyCount = 0;
};
extern DirtyRectTable Dirty;

void Add_Dirty_Rect(int x, int y, int width, int height);
inline void Add_Dirty_Rect(const Rect& r) { Add_Dirty_Rect(r.x, r.y, r.w, r.h); }
// Copies every recorded area from the Stage to the window and empties the table.
void Flush_Dirty_Rects(Surface& window, const Surface& stage);
void Clear_Dirty_Rects();
