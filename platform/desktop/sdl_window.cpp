#include "platform/desktop/sdl_window.h"

#include <SDL_shape.h>
#include <SDL_syswm.h>

#include <cstring>

namespace quavrel::platform {

namespace {

// A 32-bit surface whose pixel words can be copied from 0xAARRGGBB unchanged.
bool TakesArgbWords(const SDL_Surface* surface) {
  // RGB888 is SDL's name for a 32-bit layout with an unused top byte, not for three bytes per
  // pixel, so the alpha byte of a copied word is ignored there.
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             std::string* error) {
  // A shaped window is created off screen and appears at the centre when its
  // shape is first set.
  SDL_Window* window = SDL_CreateShapedWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, width, height,
                                              SDL_WINDOW_BORDERLESS);
  // Noted before the fallback below can replace the null pointer, or a plain window would be taken
  // for a shaped one.
  bool shaped = window != nullptr;
  if (!window) {
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, SDL_WINDOW_BORDERLESS);
  }
  if (!window) {
    if (error) *error = std::string("Could not create the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, shaped, width, height));
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

std::string SdlWindow::NativeId() const {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to learn its layout, so it must be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return std::to_string(static_cast<unsigned long>(info.info.x11.window));
}

void SdlWindow::Show(const Rect& area) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const Rect part = Intersect(area, {0, 0, surface->w, surface->h});
  if (part.Empty()) return;
  // Frame rows are Width() pixels apart while surface rows are pitch bytes apart. In a frame 300
  // pixels wide, a part at x 10, y 2 starts at pixel 2 * 300 + 10 = 610.
  const std::uint32_t* src = Frame().data() + static_cast<size_t>(part.y) * Width() + part.x;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* dst = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(part.y) * surface->pitch +
              static_cast<size_t>(part.x) * surface->format->BytesPerPixel;
  if (TakesArgbWords(surface)) {
    for (int y = 0; y < part.height; ++y) {
      std::memcpy(dst + static_cast<size_t>(y) * surface->pitch,
                  src + static_cast<size_t>(y) * Width(), static_cast<size_t>(part.width) * 4);
    }
  } else {
    SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_ARGB8888, src, Width() * 4,
                      surface->format->format, dst, surface->pitch);
  }
  // The surface has to be unlocked before it is presented.
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const SDL_Rect rect{part.x, part.y, part.width, part.height};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void SdlWindow::ApplyShape(const ShapeMask& shape) {
  if (!shaped_) return;  // a plain window: the dispatcher still ignores presses outside
  SurfacePtr mask(SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!mask) return;
  for (int y = 0; y < Height(); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + y * mask->pitch);
    for (int x = 0; x < Width(); ++x) row[x] = shape.Contains(x, y) ? 0xFF000000u : 0u;
  }
  SDL_WindowShapeMode mode;
  mode.mode = ShapeModeBinarizeAlpha;
  // The mask holds alpha 0 or 255 and nothing between, so a cutoff of 128 reproduces the shape
  // exactly.
  mode.parameters.binarizationCutoff = 128;
  SDL_SetWindowShape(window_, mask.get(), &mode);
  // Painting comes last because setting the first shape is what brings the window on screen.
  ShowFrame();
}

void SdlWindow::ApplyCapture(bool captured) {
  // Fails harmlessly when the window lacks focus; X keeps reporting moves to
  // the window that took the press while the button is held anyway.
  SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetIcon(const std::uint32_t* pixels, int width, int height, int stride) {
  // The stride counts pixels, not bytes, and may exceed the width when rows are padded.
  if (!pixels || width <= 0 || height <= 0 || stride < width) return;
  // The surface borrows the caller's pixels instead of copying them, so freeing it leaves them
  // alone.
  SurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width,
                                                     height, 32, stride * 4,
                                                     SDL_PIXELFORMAT_ARGB8888));
  if (icon) SDL_SetWindowIcon(window_, icon.get());
}

// The pointer on the screen and in the window, as the X server has it now;
// nothing off X11 or when the query fails.
std::optional<std::pair<Point, Point>> SdlWindow::QueryX11Pointer() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  ::Window root, child;
  int rootX, rootY, winX, winY;
  unsigned int buttons;
  if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                     &winX, &winY, &buttons)) {
    return std::nullopt;
  }
  return std::pair{Point{rootX, rootY}, Point{winX, winY}};
}

std::optional<Point> SdlWindow::PointerOnScreen() const {
  // SDL's global mouse state goes stale while the button is held on X11; ask
  // the X server directly there.
  if (auto pointer = QueryX11Pointer()) return pointer->first;
  if (IsX11()) return std::nullopt;
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return Point{x, y};
}

std::optional<Point> SdlWindow::PointerInWindow() const {
  if (auto pointer = QueryX11Pointer()) return pointer->second;
  return std::nullopt;
}

bool SdlWindow::IsX11() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11;
}

Point SdlWindow::Position() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

void SdlWindow::MoveTo(Point topLeft) { SDL_SetWindowPosition(window_, topLeft.x, topLeft.y); }

}  // namespace quavrel::platform
