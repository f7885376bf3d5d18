/*
 * Rasterises a polygon into a byte-per-pixel mask, one row at a time. For each row the edge
 * crossings at the height of the pixel centres are collected and sorted by x. A running sum of
 * their directions then tells which spans between neighbouring crossings are filled.
 */
#include "platform/shape_mask.h"

#include <algorithm>
#include <cmath>

namespace quavrel::platform {

namespace {

struct Crossing {
  double x;
  int direction;  // +1 for an edge going down, -1 going up
};

// Where the edges of the outline cross the horizontal line through row y's centres.
void CrossingsAtRow(std::span<const Point> outline, double centreY, std::vector<Crossing>& out) {
  out.clear();
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = outline[i];
    const Point& b = outline[(i + 1) % n];
    // A horizontal edge has no single crossing, and skipping it keeps the division below from
    // dividing by zero.
    if (a.y == b.y) continue;
    const bool down = b.y > a.y;
    const double top = down ? a.y : b.y;
    const double bottom = down ? b.y : a.y;
    if (centreY < top || centreY >= bottom) continue;
    const double t = (centreY - a.y) / static_cast<double>(b.y - a.y);
    out.push_back({a.x + t * (b.x - a.x), down ? 1 : -1});
  }
  std::sort(out.begin(), out.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
}

// First pixel column whose centre lies at or right of `x`.
int FirstColumnFrom(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

}  // namespace

ShapeMask::ShapeMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      inside_(static_cast<size_t>(width_) * height_, 1) {}

ShapeMask ShapeMask::FromOutline(std::span<const Point> outline, int width, int height) {
  ShapeMask mask(width, height);
  std::fill(mask.inside_.begin(), mask.inside_.end(), 0);
  if (outline.size() < 3) return mask;
  std::vector<Crossing> crossings;
  for (int y = 0; y < mask.height_; ++y) {
    CrossingsAtRow(outline, y + 0.5, crossings);
    int winding = 0;
    // Stops before the last crossing, since a span needs a right-hand end; the outline is closed,
    // so the winding is back to zero there.
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      if (winding == 0) continue;
      // Both ends round alike, so neighbouring spans neither overlap nor leave a gap: a crossing
      // at 10.5 gives column 10, one at 10.6 gives 11.
      const int from = std::max(FirstColumnFrom(crossings[i].x), 0);
      const int to = std::min(FirstColumnFrom(crossings[i + 1].x), mask.width_);
      std::uint8_t* row = &mask.inside_[static_cast<size_t>(y) * mask.width_];
      for (int x = from; x < to; ++x) row[x] = 1;
    }
  }
  return mask;
}

int ShapeMask::CountInside() const {
  return static_cast<int>(std::count(inside_.begin(), inside_.end(), 1));
}

}  // namespace quavrel::platform
