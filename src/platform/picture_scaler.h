// Showing the 800 x 600 picture in a window of any size: the picture is scaled
// to the largest size that fits with its aspect kept and centred, with black
// bars beside or below it (letterbox). A picture area that is a whole multiple
// k of the picture (a window made k times the picture, or a full screen that
// happens to be one) shows each picture pixel as a sharp k x k block; any
// other size is filtered bilinearly. Only the area that changed is scaled again, so a frame in which a few sprites moved costs
// a few small copies even on a large screen. Free of SDL: the window's pixels
// are plain 32-bit XRGB rows.
#pragma once

#include <cstdint>
#include <vector>

#include "core/surface.h"

class PictureScaler {
 public:
  // Lays the picture (picture_w x picture_h) out in a window of the given size.
  void Layout(int window_w, int window_h, int picture_w, int picture_h);

  int Window_Width() const { return window_w_; }
  int Window_Height() const { return window_h_; }
  // Where the picture lies in the window.
  const Rect& Picture_Area() const { return area_; }
  bool Identity() const { return factor_ == 1; }
  // k when the picture area is exactly k times the picture in both
  // directions (1 for a 1:1 copy), else 0 (bilinear).
  int Whole_Factor() const { return factor_; }

  // The window area a change of the picture's `changed` area shows in
  // (clipped to the picture area).
  Rect Window_Area(const Rect& changed) const;
  // Window pixels to picture pixels (not clipped: a point on a bar lies
  // outside the picture).
  void Window_To_Picture(int wx, int wy, int& x, int& y) const;

  // Draws the window area `area` (a result of Window_Area) from the picture
  // into the window's pixels (`pitch` bytes from one row to the next).
  void Draw(const Surface& picture, const Rect& area, std::uint32_t* window, int pitch) const;
  // Fills the bars around the picture with black.
  void Draw_Bars(std::uint32_t* window, int pitch) const;

 private:
  struct Tap {
    int first;           // the left (or upper) picture pixel
    int second;          // its neighbour (the same one at the edge)
    std::uint32_t to_second;  // weight of the neighbour, 0..256
  };
  static std::vector<Tap> Taps(int window_extent, int picture_extent);
  void Draw_Blocks(const Surface& picture, const Rect& area, std::uint32_t* window, int pitch) const;
  void Draw_Filtered(const Surface& picture, const Rect& area, std::uint32_t* window, int pitch) const;

  int window_w_ = 0, window_h_ = 0, picture_w_ = 0, picture_h_ = 0;
  Rect area_;
  int factor_ = 0;
  std::vector<Tap> columns_, rows_;
  mutable std::vector<std::uint32_t> block_row_;  // one picture row widened k times
};
