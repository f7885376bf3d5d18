#pragma once
// The program's one window: borderless, shaped to an outline, painted from a
// body picture, with rectangles presented over it from the caller's pixels.
//
// Pixels are 0xAARRGGBB words, rows top to bottom `stride` words apart; the
// alpha byte is ignored when presenting. The window keeps the composed picture
// (Frame) itself, so uncovering the window repaints it without the program's
// help, and a headless window lets tests read exactly what was presented.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/shape_mask.h"

namespace quavrel::platform {

class Window {
 public:
  Window(int width, int height);
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Clips the window to the polygon `outline` (window coordinates, non-zero
  // winding). Presses outside it never reach the handler. On a desktop
  // without shaped windows the window stays rectangular but the same presses
  // are still ignored. A first SetShape also brings a shaped window on screen.
  void SetShape(std::span<const Point> outline);
  const ShapeMask& Shape() const { return shape_; }
  bool IsInside(int x, int y) const { return shape_.Contains(x, y); }

  // Copies a width x height picture to the window's top-left corner (clipped)
  // and shows the whole window again.
  void SetBody(const std::uint32_t* pixels, int width, int height, int stride);

  // Copies pixels to the rectangle `area` of the window and shows it.
  // `pixels` points at the pixel for area's top-left corner. Parts outside the
  // window are clipped away.
  void Present(const Rect& area, const std::uint32_t* pixels, int stride);

  // The composed picture: body plus everything presented, Width() x Height().
  std::span<const std::uint32_t> Frame() const { return frame_; }
  std::uint32_t PixelAt(int x, int y) const;
  // Shows the whole composed picture again (after the window was uncovered).
  void ShowFrame() { Show(Bounds()); }

  // While captured, moves are reported even outside the shape (used for
  // window drags). A release never ends the capture by itself.
  void CaptureMouse(bool captured);
  bool MouseCaptured() const { return captured_; }

  // The window icon, from pixels with meaningful alpha.
  virtual void SetIcon(const std::uint32_t* pixels, int width, int height, int stride) = 0;

  // Window drags: the pointer's position on the screen now (also while the
  // button is held), the window's top-left corner on the screen, and moving it.
  virtual std::optional<Point> PointerOnScreen() const = 0;
  virtual Point Position() const = 0;
  virtual void MoveTo(Point topLeft) = 0;

  // True when the desktop clips the window to the shape (not so for a plain
  // fallback window).
  virtual bool IsShaped() const = 0;

 protected:
  // Shows the part `area` (already clipped) of Frame() on the display.
  virtual void Show(const Rect& area) = 0;
  virtual void ApplyShape(const ShapeMask& shape) = 0;
  virtual void ApplyCapture(bool captured) { (void)captured; }

  Rect Bounds() const { return {0, 0, width_, height_}; }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> frame_;
  ShapeMask shape_;
  bool captured_ = false;
};

}  // namespace quavrel::platform
