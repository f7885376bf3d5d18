#pragma once
// Reads pixels back from the X screen, for screenshots and tests of the real
// window (under Xvfb). Uses its own connection to $DISPLAY.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace quavrel::platform {

struct ScreenPixels {
  Rect area;                         // the part read: the request clipped to the screen
  std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, area.width per row
};

// The pixels of `area` of the screen, or nothing when no X display can be
// opened or the area lies off the screen.
std::optional<ScreenPixels> CaptureScreen(const Rect& area);

// The size of the X screen, or nothing without a display.
std::optional<Rect> ScreenBounds();

}  // namespace quavrel::platform
