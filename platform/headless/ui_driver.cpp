/*
 * Turns user gestures into pointer events for a headless platform and saves its window picture as
 * PNG. Each event is dispatched and followed by Run, so a close that a dialog held back is handled
 * before the gesture continues.
 */
#include "platform/headless/ui_driver.h"

#include <vector>

#include "base/png_writer.h"

namespace quavrel::platform {

void UiDriver::Deliver(const Event& event) {
  platform_.dispatcher().Dispatch(event);
  platform_.Run();  // what the action left waiting, as the real loop would
}

void UiDriver::MovePointer(int x, int y) {
  // The position is set first so that a handler asking for the pointer during the move sees the
  // new place.
  platform_.window().SetPointer({x, y});
  Deliver({EventKind::MouseMove, x, y});
}

void UiDriver::Hover(int x, int y) {
  if (Pointer() != Point{x, y}) MovePointer(x, y);
}

void UiDriver::Press(int x, int y) {
  Hover(x, y);
  Deliver({EventKind::MouseDown, x, y});
}

void UiDriver::DragTo(int x, int y, int steps) {
  if (steps < 1) steps = 1;
  // Steps are measured from the fixed start, so rounding does not add up and the last one lands
  // exactly: x from 310 to 330 in 3 steps gives 316, 323, 330.
  const Point from = Pointer();
  for (int i = 1; i <= steps; ++i) {
    MovePointer(from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps);
  }
}

void UiDriver::Release() {
  const Point at = Pointer();
  Deliver({EventKind::MouseUp, at.x, at.y});
}

void UiDriver::Click(int x, int y) {
  Press(x, y);
  Release();
}

void UiDriver::DoubleClick(int x, int y) {
  Click(x, y);
  Click(x, y);
}

bool UiDriver::Screenshot(const std::string& path) const {
  const Window& window = platform_.window();
  return Screenshot(path, {0, 0, window.Width(), window.Height()});
}

bool UiDriver::Screenshot(const std::string& path, const Rect& area) const {
  const Window& window = platform_.window();
  const Rect part = Intersect(area, {0, 0, window.Width(), window.Height()});
  if (part.Empty()) return false;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(part.width) * part.height);
  for (int y = part.y; y < part.y + part.height; ++y) {
    for (int x = part.x; x < part.x + part.width; ++x) {
      // The stored alpha is replaced: opaque inside the shape, fully transparent outside.
      const std::uint32_t rgb = window.PixelAt(x, y) & 0x00FFFFFFu;
      pixels.push_back(window.IsInside(x, y) ? (rgb | 0xFF000000u) : 0u);
    }
  }
  return base::WritePng(path, pixels.data(), part.width, part.height, part.width, true);
}

}  // namespace quavrel::platform
