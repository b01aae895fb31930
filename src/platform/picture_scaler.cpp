#include "platform/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
std::uint32_t* Window_Row(std::uint32_t* window, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(window) + std::ptrdiff_t(y) * pitch);
}

// a + (b - a) * w / 256, channel by channel: red and blue together, then green.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
  std::uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Each of n pixels written k times in a row. A constant K lets the compiler
// turn the inner loop into wide stores.
template <int K>
void Widen(const Pixel* from, int n, std::uint32_t* to) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < K; ++j) to[i * K + j] = from[i];
}
void Widen(const Pixel* from, int n, int k, std::uint32_t* to) {
  switch (k) {
    case 2: Widen<2>(from, n, to); return;
    case 3: Widen<3>(from, n, to); return;
    case 4: Widen<4>(from, n, to); return;
    default:
      for (int i = 0; i < n; ++i) std::fill(to + std::ptrdiff_t(i) * k, to + std::ptrdiff_t(i + 1) * k, from[i]);
  }
}
}  // namespace

std::vector<PictureScaler::Tap> PictureScaler::Taps(int window_extent, int picture_extent) {
  std::vector<Tap> taps(std::size_t(std::max(window_extent, 0)));
  for (int d = 0; d < window_extent; ++d) {
    // The centre of window pixel d, in picture pixels.
    double s = (d + 0.5) * picture_extent / window_extent - 0.5;
    s = std::clamp(s, 0.0, double(picture_extent - 1));
    int first = int(std::floor(s));
    int second = std::min(first + 1, picture_extent - 1);
    auto weight = std::uint32_t(std::lround((s - first) * 256));
    taps[std::size_t(d)] = {first, second, std::min<std::uint32_t>(weight, 256)};
  }
  return taps;
}

void PictureScaler::Layout(int window_w, int window_h, int picture_w, int picture_h) {
  if (window_w == window_w_ && window_h == window_h_ && picture_w == picture_w_ && picture_h == picture_h_) return;
  window_w_ = window_w, window_h_ = window_h, picture_w_ = picture_w, picture_h_ = picture_h;
  area_ = {};
  factor_ = 0;
  columns_.clear(), rows_.clear();
  if (window_w <= 0 || window_h <= 0 || picture_w <= 0 || picture_h <= 0) return;
  // The largest picture that fits; the width decides unless the height is the
  // tighter limit. Computed in whole numbers so that a window of the
  // picture's own size is an exact 1:1 copy.
  int w = window_w, h = int(std::int64_t(window_w) * picture_h / picture_w);
  if (h > window_h) h = window_h, w = int(std::int64_t(window_h) * picture_w / picture_h);
  area_ = {(window_w - w) / 2, (window_h - h) / 2, w, h};
  if (w % picture_w == 0 && h == w / picture_w * picture_h) {
    factor_ = w / picture_w;
    return;  // no filter taps needed
  }
  columns_ = Taps(w, picture_w);
  rows_ = Taps(h, picture_h);
}

Rect PictureScaler::Window_Area(const Rect& changed) const {
  if (changed.Empty() || area_.Empty()) return {};
  if (int k = factor_)
    return Intersect({area_.x + changed.x * k, area_.y + changed.y * k, changed.w * k, changed.h * k}, area_);
  // A picture pixel reaches the window pixels whose filter reads it: one
  // picture pixel to either side, in window pixels, covers them.
  auto from = [](int p, int extent, int picture) { return int(std::floor(double(p - 1) * extent / picture)); };
  auto to = [](int p, int extent, int picture) { return int(std::ceil(double(p + 1) * extent / picture)); };
  int x0 = from(changed.x, area_.w, picture_w_), x1 = to(changed.Right(), area_.w, picture_w_);
  int y0 = from(changed.y, area_.h, picture_h_), y1 = to(changed.Bottom(), area_.h, picture_h_);
  return Intersect({area_.x + x0, area_.y + y0, x1 - x0, y1 - y0}, area_);
}

void PictureScaler::Window_To_Picture(int wx, int wy, int& x, int& y) const {
  if (area_.Empty()) {
    x = wx, y = wy;
    return;
  }
  x = int(std::floor(double(wx - area_.x) * picture_w_ / area_.w));
  y = int(std::floor(double(wy - area_.y) * picture_h_ / area_.h));
}

void PictureScaler::Draw(const Surface& picture, const Rect& area, std::uint32_t* window, int pitch) const {
  Rect a = Intersect(area, area_);
  if (a.Empty() || picture.Width() != picture_w_ || picture.Height() != picture_h_) return;
  if (Identity()) {
    for (int y = a.y; y < a.Bottom(); ++y)
      std::memcpy(Window_Row(window, pitch, y) + a.x, picture.Row(y - area_.y) + (a.x - area_.x),
                  std::size_t(a.w) * sizeof(std::uint32_t));
  } else if (factor_) {
    Draw_Blocks(picture, a, window, pitch);
  } else {
    Draw_Filtered(picture, a, window, pitch);
  }
}

// A picture row is widened once into block_row_ (whole blocks from the one
// holding a's left edge to the one holding its right edge) and copied to each
// of the window rows its block covers within a.
void PictureScaler::Draw_Blocks(const Surface& picture, const Rect& a, std::uint32_t* window, int pitch) const {
  const int k = factor_;
  const int first = (a.x - area_.x) / k, last = (a.Right() - 1 - area_.x) / k;
  block_row_.resize(std::size_t(last - first + 1) * std::size_t(k));
  const std::uint32_t* from = block_row_.data() + (a.x - area_.x - first * k);
  for (int y = a.y; y < a.Bottom();) {
    int row = (y - area_.y) / k;
    int end = std::min(a.Bottom(), area_.y + (row + 1) * k);
    Widen(picture.Row(row) + first, last - first + 1, k, block_row_.data());
    for (; y < end; ++y) std::memcpy(Window_Row(window, pitch, y) + a.x, from, std::size_t(a.w) * sizeof(std::uint32_t));
  }
}

void PictureScaler::Draw_Filtered(const Surface& picture, const Rect& a, std::uint32_t* window, int pitch) const {
  for (int y = a.y; y < a.Bottom(); ++y) {
    const Tap& row = rows_[std::size_t(y - area_.y)];
    const Pixel* upper = picture.Row(row.first);
    const Pixel* lower = picture.Row(row.second);
    std::uint32_t* out = Window_Row(window, pitch, y);
    for (int x = a.x; x < a.Right(); ++x) {
      const Tap& column = columns_[std::size_t(x - area_.x)];
      std::uint32_t top = Mix(upper[column.first], upper[column.second], column.to_second);
      std::uint32_t bottom = Mix(lower[column.first], lower[column.second], column.to_second);
      out[x] = Mix(top, bottom, row.to_second);
    }
  }
}

void PictureScaler::Draw_Bars(std::uint32_t* window, int pitch) const {
  for (int y = 0; y < window_h_; ++y) {
    std::uint32_t* out = Window_Row(window, pitch, y);
    if (y < area_.y || y >= area_.Bottom()) {
      std::fill(out, out + window_w_, 0u);
      continue;
    }
    std::fill(out, out + area_.x, 0u);
    std::fill(out + area_.Right(), out + window_w_, 0u);
  }
}
