#pragma once
// The toolkit's display device for the editor: presents finished surfaces
// into the platform window (which keeps the composed picture).

#include "platform/window.h"
#include "toolkit/surface.h"

namespace quavrel::shell {

class WindowDisplay final : public toolkit::DisplayDevice {
 public:
  explicit WindowDisplay(platform::Window& window) : window_(window) {}

  void Present(const toolkit::Surface& surface, int sourceX, int sourceY, int x, int y, int width,
               int height) override {
    if (surface.Empty() || width <= 0 || height <= 0) return;
    const std::uint32_t* first =
        surface.Pixels() + static_cast<size_t>(sourceY) * surface.Width() + sourceX;
    window_.Present({x, y, width, height}, first, surface.Width());
  }

 private:
  platform::Window& window_;
};

}  // namespace quavrel::shell
