#pragma once
// Off-screen 32-bit drawing: Surfaces of 0xAARRGGBB pixels in memory, the blend
// arithmetic every widget draws with, and the DisplayDevice that shows a finished
// Surface somewhere (the real window, or a test's frame buffer).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quavrel::toolkit {

class DisplayDevice;

// A rectangle of pixels. Rows lie top to bottom, `Width()` pixels apart, each pixel a
// 32-bit word 0xAARRGGBB (blue in the lowest byte). A blank Surface is opaque white
// (0xFFFFFFFF); every blending operation writes 0 into the destination's alpha byte,
// so only loaded images carry a meaningful alpha (coverage) byte.
//
// An empty Surface (width and height 0) draws nothing and receives nothing: every
// operation clips against both the destination and the source.
class Surface {
 public:
  explicit Surface(DisplayDevice* device = nullptr) : device_(device) {}

  // Replaces the pixels by a blank (opaque white) width x height image. A size that
  // is not positive, or memory that cannot be had, leaves the Surface empty.
  bool Create(int width, int height);
  // Replaces the pixels by a TGA image read from a file or from memory (see tga.h).
  // On any failure the Surface is left empty and the result is false.
  bool Load(const std::string& fileName);
  bool LoadFromMemory(std::span<const std::uint8_t> bytes);
  // Makes the Surface empty.
  void Clear();

  // Stores `colour` into every pixel of the clipped rectangle (no blending).
  void FillRect(int x, int y, int width, int height, std::uint32_t colour);
  // Blends the source rectangle at (sourceX, sourceY) onto (x, y), weighting each
  // source pixel by its own alpha byte and by `alpha` (0..255).
  void Blit(const Surface& source, int sourceX, int sourceY, int x, int y, int width,
            int height, int alpha);
  // Paints `colour` through the alpha bytes of the source rectangle (text glyphs).
  void BlitTinted(const Surface& source, int sourceX, int sourceY, int x, int y,
                  int width, int height, int alpha, std::uint32_t colour);
  // Blends one pixel of `colour` with weight `alpha`; outside the Surface nothing.
  void Plot(int x, int y, std::uint32_t colour, int alpha);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  DisplayDevice* Device() const { return device_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t* Pixels() { return pixels_.data(); }
  // The pixel at (x, y); the caller keeps (x, y) inside the Surface.
  std::uint32_t Pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }

  // Takes over ready-made top-down pixels (width x height words).
  void Adopt(int width, int height, std::vector<std::uint32_t> pixels);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  DisplayDevice* device_;
};

// Shows finished Surfaces. The platform implements it for the editor's window; tests
// implement it by keeping the presented pixels.
class DisplayDevice {
 public:
  virtual ~DisplayDevice() = default;

  // A new empty Surface belonging to this device; the caller owns it.
  std::unique_ptr<Surface> CreateSurface() { return std::make_unique<Surface>(this); }

  // Copies the rectangle (sourceX, sourceY, width, height) of `surface` to (x, y) of
  // the destination. The WidgetManager only asks for rectangles inside the surface.
  virtual void Present(const Surface& surface, int sourceX, int sourceY, int x, int y,
                       int width, int height) = 0;
};

// The blend arithmetic, exposed so that tests can check it against the worked
// examples. All of it is integer math with shifts by 8 in place of divisions by 255.
namespace blend {

// Clamps an opacity argument to 0..255; outside that range the weights below would
// carry one colour channel into the next.
inline int ClampAlpha(int alpha) { return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha); }

// Each of red, green and blue: (s * w + d * (255 - w)) >> 8; the result's alpha is 0.
// w must lie in 0..255. Red and blue are computed side by side in one word: each lane
// sum is at most 255 * 255 < 65536, so no lane carries into the next.
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t w) {
  const std::uint32_t rest = 255 - w;
  const std::uint32_t rb = (((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * rest) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((s & 0x00FF00u) * w + (d & 0x00FF00u) * rest) >> 8) & 0x00FF00u;
  return rb | g;
}

// Weight of a blitted pixel whose alpha byte is `a`, under the opacity argument `alpha`:
// the pixel's own alpha at full opacity, otherwise (alpha * a) >> 8.
inline std::uint32_t BlitWeight(std::uint32_t a, std::uint32_t alpha) {
  return alpha == 255 ? a : (alpha * a) >> 8;
}

// Weight of a tinted (mask) pixel: always (alpha * a) >> 8, so 255 gives 254.
inline std::uint32_t TintWeight(std::uint32_t a, std::uint32_t alpha) { return (alpha * a) >> 8; }

}  // namespace blend

}  // namespace quavrel::toolkit
