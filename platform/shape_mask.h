#pragma once
// The window's shape as a per-pixel mask, rasterised from a polygon outline.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace quavrel::platform {

class ShapeMask {
 public:
  // A mask that covers the whole width x height rectangle.
  ShapeMask(int width, int height);

  // Fills the polygon `outline` (points in order, closed implicitly) with the
  // non-zero winding rule: a pixel belongs to the shape when its centre
  // (x + 0.5, y + 0.5) lies inside. So the square (10,10)-(20,10)-(20,20)-(10,20)
  // covers columns and rows 10 .. 19, like a window-system polygon region.
  // Fewer than three points give an empty mask.
  static ShapeMask FromOutline(std::span<const Point> outline, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ &&
           inside_[static_cast<size_t>(y) * width_ + x] != 0;
  }
  int CountInside() const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> inside_;  // 1 inside, 0 outside, row by row
};

}  // namespace quavrel::platform
