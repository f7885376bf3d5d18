/*
 * Keeps the composed picture and the shape mask in memory, and leaves the display work to the
 * hooks Show, ApplyShape and ApplyCapture. Painting clips to the window, copies rows into the
 * frame, then shows the affected area.
 */
#include "platform/window.h"

#include <algorithm>

namespace quavrel::platform {

// The frame starts opaque black. The frame and mask are sized from the clamped width_ and height_,
// so those must stay declared first.
Window::Window(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      frame_(static_cast<size_t>(width_) * height_, 0xFF000000u),
      shape_(width_, height_) {}

void Window::SetShape(std::span<const Point> outline) {
  shape_ = ShapeMask::FromOutline(outline, width_, height_);
  ApplyShape(shape_);
}

void Window::SetBody(const std::uint32_t* pixels, int width, int height, int stride) {
  // An unusable picture leaves the frame as it was, but the window is still shown again.
  if (pixels != nullptr && stride >= width) {
    const Rect area = Intersect({0, 0, width, height}, Bounds());
    for (int y = 0; y < area.height; ++y) {
      const std::uint32_t* src = pixels + static_cast<size_t>(y) * stride;
      std::copy(src, src + area.width, &frame_[static_cast<size_t>(y) * width_]);
    }
  }
  Show(Bounds());
}

void Window::Present(const Rect& area, const std::uint32_t* pixels, int stride) {
  if (pixels == nullptr || stride < area.width) return;
  const Rect clipped = Intersect(area, Bounds());
  if (clipped.Empty()) return;
  // An area starting at x = -5 is clipped to 0, so skipX is 5 and five source columns are passed
  // over.
  const int skipX = clipped.x - area.x;
  const int skipY = clipped.y - area.y;
  for (int y = 0; y < clipped.height; ++y) {
    const std::uint32_t* src = pixels + static_cast<size_t>(y + skipY) * stride + skipX;
    std::uint32_t* dst = &frame_[static_cast<size_t>(clipped.y + y) * width_ + clipped.x];
    std::copy(src, src + clipped.width, dst);
  }
  Show(clipped);
}

std::uint32_t Window::PixelAt(int x, int y) const {
  if (!Bounds().Contains(x, y)) return 0;
  return frame_[static_cast<size_t>(y) * width_ + x];
}

void Window::CaptureMouse(bool captured) {
  if (captured_ == captured) return;
  captured_ = captured;
  ApplyCapture(captured);
}

}  // namespace quavrel::platform
