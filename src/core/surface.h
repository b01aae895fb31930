// A surface: a 32-bit XRGB picture in memory (0x00RRGGBB, the top byte always 0,
// so colours compare exactly). Every picture of the game, the Stage and the
// window's front image are surfaces; all composition is rectangle copying on
// the CPU.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using Pixel = std::uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return (Pixel(r & 255) << 16) | (Pixel(g & 255) << 8) | Pixel(b & 255);
}
constexpr int Red(Pixel p) { return int(p >> 16) & 255; }
constexpr int Green(Pixel p) { return int(p >> 8) & 255; }
constexpr int Blue(Pixel p) { return int(p) & 255; }

constexpr Pixel kMagenta = Rgb(255, 0, 255);
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kBlack = Rgb(0, 0, 0);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w; }    // one past the last column
  int Bottom() const { return y + h; }   // one past the last row
  bool operator==(const Rect&) const = default;
};

// The smallest rectangle covering both (an empty one does not count).
Rect Union(const Rect& a, const Rect& b);
// The common part of both (empty when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlack);
  // A surface whose pixels are left as they come, for a caller that writes
  // every one of them next (a picture being decoded): no fill that is at once
  // written over.
  struct Unfilled {};
  Surface(int width, int height, Unfilled);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  Pixel* Row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  const Pixel* Row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  Pixel& At(int x, int y) { return Row(y)[x]; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }

  // Changed-area bookkeeping: every write through the drawing functions widens
  // the dirty rectangle; the window presents only that area.
  void Touch(const Rect& r) {
    Rect clipped = Intersect(r, Bounds());
    dirty_ = Union(dirty_, clipped);
    if (track_areas_ && !clipped.Empty()) Add_Area(clipped);
  }
  Rect Dirty() const { return dirty_; }
  Rect TakeDirty() {
    Rect d = dirty_;
    dirty_ = {};
    areas_.clear();
    return d;
  }
  // A surface that keeps its changed areas apart (the window's front image):
  // two sprites in opposite corners stay two small areas instead of one
  // rectangle between them. Areas that touch or overlap are joined, and the
  // list stays short by joining the closest pair when it is full.
  void Track_Areas(bool on) {
    track_areas_ = on;
    areas_.clear();
  }
  std::vector<Rect> TakeDirtyAreas() {
    std::vector<Rect> areas = track_areas_ ? std::move(areas_) : std::vector<Rect>{};
    if (!track_areas_ && !dirty_.Empty()) areas.push_back(dirty_);
    areas_.clear();
    dirty_ = {};
    return areas;
  }

 private:
  void Add_Area(Rect r);

  // Makes `resize` leave new pixels default-initialised (unset) rather than
  // zeroed; every other use is a plain allocator.
  template <typename T>
  struct LeaveUnset : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = LeaveUnset<U>;
    };
    LeaveUnset() = default;
    template <typename U>
    LeaveUnset(const LeaveUnset<U>&) {}
    template <typename U>
    void construct(U* p) {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };

  int width_ = 0, height_ = 0;
  std::vector<Pixel, LeaveUnset<Pixel>> pixels_;
  Rect dirty_;
  bool track_areas_ = false;
  std::vector<Rect> areas_;
};

// Plain copy of the w x h rectangle at (sx, sy) of src to (dx, dy) of dst,
// clipped to both surfaces. Copying within one surface is allowed when the
// areas do not overlap.
void Blit(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h);
// Copy a whole surface to (dx, dy).
inline void Blit(Surface& dst, int dx, int dy, const Surface& src) {
  Blit(dst, dx, dy, src, 0, 0, src.Width(), src.Height());
}
void Fill(Surface& dst, Rect r, Pixel colour);
