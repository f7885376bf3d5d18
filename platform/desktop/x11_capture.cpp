/*
 * Reads the root window over an X connection opened for each call, so a capture shows whatever is
 * on screen there, other programs' windows included. CaptureScreen clips the request, fetches one
 * image in the server's own format and rebuilds each pixel as opaque RGB from the image's channel
 * masks.
 */
#include "platform/desktop/x11_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace quavrel::platform {

namespace {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Moves a channel given by its mask in the X pixel to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask has no set bit at which the loop below could stop.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  unsigned long value = (pixel & mask) >> shift;
  unsigned long max = mask >> shift;
  // Dividing by the channel's largest value maps that value to 255. With mask 0xF800 the shift is
  // 11 and the largest value 31, so 16 becomes 16 * 255 / 31 = 131.
  return static_cast<std::uint32_t>(value * 255 / max);
}

Rect RootRect(Display* display) {
  const int screen = DefaultScreen(display);
  return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

}  // namespace

std::optional<Rect> ScreenBounds() {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  return RootRect(display.get());
}

std::optional<ScreenPixels> CaptureScreen(const Rect& area) {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  const Rect part = Intersect(area, RootRect(display.get()));
  if (part.Empty()) return std::nullopt;
  XImage* image = XGetImage(display.get(), DefaultRootWindow(display.get()), part.x, part.y,
                            static_cast<unsigned>(part.width), static_cast<unsigned>(part.height),
                            AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  ScreenPixels result{part, {}};
  result.pixels.reserve(static_cast<size_t>(part.width) * part.height);
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      result.pixels.push_back(0xFF000000u | Channel(p, image->red_mask) << 16 |
                              Channel(p, image->green_mask) << 8 | Channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return result;
}

}  // namespace quavrel::platform
