/*
 * Rectangle arithmetic, the changed-area list, and the clipped copy and fill that drawing goes
 * through. Blit and Fill write pixels and then Touch the written rectangle, so the surface's dirty
 * bookkeeping follows each change.
 */
#include "core/surface.h"

#include <algorithm>
#include <cstring>

Rect Union(const Rect& a, const Rect& b) {
  // An empty rectangle is ignored, and two empties give the zero Rect rather than either input.
  if (a.Empty()) return b.Empty() ? Rect{} : b;
  if (b.Empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Bottom(), b.Bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
constexpr std::size_t kMostAreas = 16;

std::int64_t Area(const Rect& r) { return std::int64_t(r.w) * r.h; }
// What joining costs: the pixels the joined rectangle covers beyond the two.
std::int64_t Join_Waste(const Rect& a, const Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }
}  // namespace

void Surface::Add_Area(Rect r) {
  // Join r with every area it touches or overlaps at no cost, until none is
  // left to join.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
      // A waste of zero or less means the union covers no pixel outside the two. For example,
      // {0,0,10,10} and {10,0,5,10} join into {0,0,15,10}, since 150 - 100 - 50 = 0.
      if (Join_Waste(areas_[i], r) > 0) continue;
      r = Union(areas_[i], r);
      areas_.erase(areas_.begin() + std::ptrdiff_t(i));
      joined = true;
      break;
    }
  }
  // When the list is full, r merges with the area it wastes least against, and the result is added
  // again, since the larger rectangle may now absorb others.
  if (areas_.size() >= kMostAreas) {
    std::size_t closest = 0;
    for (std::size_t i = 1; i < areas_.size(); ++i)
      if (Join_Waste(areas_[i], r) < Join_Waste(areas_[closest], r)) closest = i;
    Rect joined = Union(areas_[closest], r);
    areas_.erase(areas_.begin() + std::ptrdiff_t(closest));
    Add_Area(joined);
    return;
  }
  areas_.push_back(r);
}

// Negative sizes become 0, giving an empty surface with no pixels.
Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

Surface::Surface(int width, int height, Unfilled) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(std::size_t(width_) * std::size_t(height_));
}

void Blit(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h) {
  // Clip against the source, then against the target, moving both origins.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row)
    std::memmove(dst.Row(dy + row) + dx, src.Row(sy + row) + sx, std::size_t(w) * sizeof(Pixel));
  dst.Touch({dx, dy, w, h});
}

void Fill(Surface& dst, Rect r, Pixel colour) {
  r = Intersect(r, dst.Bounds());
  if (r.Empty()) return;
  for (int row = r.y; row < r.Bottom(); ++row) std::fill_n(dst.Row(row) + r.x, r.w, colour);
  dst.Touch(r);
}
