#pragma once
// The desktop window on SDL2: a shaped window where the video driver has
// them, else a plain borderless one. Painted through the window surface,
// never a renderer (a renderer or the texture framebuffer makes SDL recreate
// the X window, losing its shape and position).

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window.h"

namespace quavrel::platform {

class SdlWindow final : public Window {
 public:
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                           std::string* error);
  ~SdlWindow() override;

  Uint32 SdlId() const { return SDL_GetWindowID(window_); }
  // The X11 window id in decimal, empty when not on X11.
  std::string NativeId() const;

  void SetIcon(const std::uint32_t* pixels, int width, int height, int stride) override;
  std::optional<Point> PointerOnScreen() const override;
  // Where the pointer is in the window now, from the X server (nothing off X11).
  // SDL gives a press the position of the last motion it saw, which is stale
  // when the pointer came back over the outline without a motion event.
  std::optional<Point> PointerInWindow() const;
  Point Position() const override;

 private:
  std::optional<std::pair<Point, Point>> QueryX11Pointer() const;
  bool IsX11() const;

 public:
  void MoveTo(Point topLeft) override;
  bool IsShaped() const override { return shaped_; }

 protected:
  void Show(const Rect& area) override;
  void ApplyShape(const ShapeMask& shape) override;
  void ApplyCapture(bool captured) override;

 private:
  SdlWindow(SDL_Window* window, bool shaped, int width, int height)
      : Window(width, height), window_(window), shaped_(shaped) {}

  SDL_Window* window_;
  bool shaped_;
};

}  // namespace quavrel::platform
