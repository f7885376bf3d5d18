#pragma once
// A small floating-point RGBA canvas for drawing the skin artwork: straight
// alpha compositing, anti-aliased shapes from signed distance functions, and
// the bevel shading every raised part of the skin shares.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quavrel::skin {

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB as an opaque colour, or with the given alpha.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba from, Rgba to, float t);
Rgba Scale(Rgba c, float factor);  // multiplies r, g, b; keeps alpha
Rgba WithAlpha(Rgba c, float alpha);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Smoothstep(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Signed distances (negative inside) from the point (px, py). Pixel (x, y) is
// sampled at its centre (x + 0.5, y + 0.5); shapes are given in the same
// continuous coordinates, so a rectangle covering pixels 0..w-1 is (0, 0, w, h).
float SdRoundRect(float px, float py, float x0, float y0, float x1, float y1, float radius);
float SdCircle(float px, float py, float cx, float cy, float radius);
float SdSegment(float px, float py, float ax, float ay, float bx, float by);
// A convex polygon (vertices in either order); exact inside, close outside.
struct Point {
  float x, y;
};
float SdConvexPolygon(float px, float py, std::initializer_list<Point> vertices);

class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgba c);  // ignores points outside
  // Source-over compositing of c, weighted by coverage 0..1.
  void Blend(int x, int y, Rgba c, float coverage = 1.0f);
  void FillRect(int x, int y, int w, int h, Rgba c);
  void BlendRect(int x, int y, int w, int h, Rgba c);
  void Clear(Rgba c) { pixels_.assign(pixels_.size(), c); }

  // Blends shade(x, y, d) into every pixel whose centre lies within half a
  // pixel of the shape sdf(px, py) < 0, with anti-aliased coverage.
  template <class Sdf, class Shade>
  void FillShape(Sdf sdf, Shade shade);
  template <class Sdf>
  void FillShapeColour(Sdf sdf, Rgba c) {
    FillShape(sdf, [c](int, int, float) { return c; });
  }

  // Copies another canvas over this one at (x, y) with source-over blending.
  void Draw(const Canvas& source, int x, int y);
  // Multiplies every alpha by factor (for dimmed states).
  void FadeAlpha(float factor);

  // 0xAARRGGBB words, rows top to bottom.
  std::vector<std::uint32_t> ToArgb() const;

 private:
  int Index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

template <class Sdf, class Shade>
void Canvas::FillShape(Sdf sdf, Shade shade) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float d = sdf(x + 0.5f, y + 0.5f);
      const float coverage = Clamp01(0.5f - d);
      if (coverage > 0) Blend(x, y, shade(x, y, d), coverage);
    }
  }
}

// How a raised (or, with sunken, pressed-in) part of the skin is shaded:
// a vertical gradient face, a bevel band whose brightness follows the edge
// normal against a light from the top left, and a dark outline.
struct BevelStyle {
  Rgba faceTop;
  Rgba faceBottom;
  Rgba light;          // bevel colour where the edge faces the light
  Rgba shadow;         // bevel colour where it faces away
  Rgba outline;        // outermost ring; alpha 0 for none
  float bevel = 1.0f;  // width of the bevel band inside the outline, pixels
  bool sunken = false; // swaps light and shadow
};

// A style from 0xRRGGBB colours, with an opaque outline.
BevelStyle Bevel(std::uint32_t faceTop, std::uint32_t faceBottom, std::uint32_t light, std::uint32_t shadow,
                 std::uint32_t outline, float bevel = 1.0f);

// Paints the shape with the style. The gradient runs from faceTop at y = top to
// faceBottom at y = bottom (canvas coordinates).
template <class Sdf>
void PaintBevel(Canvas& canvas, Sdf sdf, const BevelStyle& style, float top, float bottom);

// Direction of the light in the picture plane (towards the top left).
inline constexpr float kLightX = -0.6f;
inline constexpr float kLightY = -0.8f;

template <class Sdf>
void PaintBevel(Canvas& canvas, Sdf sdf, const BevelStyle& style, float top, float bottom) {
  const bool hasOutline = style.outline.a > 0;
  const float outlineWidth = hasOutline ? 1.0f : 0.0f;
  canvas.FillShape(sdf, [&](int x, int y, float d) {
    const float px = x + 0.5f, py = y + 0.5f;
    if (hasOutline && d > -outlineWidth) return style.outline;
    const float t = bottom > top ? Clamp01((py - top) / (bottom - top)) : 0.0f;
    Rgba face = Mix(style.faceTop, style.faceBottom, t);
    if (d > -outlineWidth - style.bevel) {
      // The outward normal is the gradient of the distance field.
      const float e = 0.5f;
      float nx = sdf(px + e, py) - sdf(px - e, py);
      float ny = sdf(px, py + e) - sdf(px, py - e);
      const float len = std::sqrt(nx * nx + ny * ny);
      if (len > 1e-6f) {
        nx /= len;
        ny /= len;
      }
      float facing = nx * kLightX + ny * kLightY;  // 1 towards the light
      if (style.sunken) facing = -facing;
      face = facing >= 0 ? Mix(face, style.light, Clamp01(facing * 1.4f))
                         : Mix(face, style.shadow, Clamp01(-facing * 1.4f));
    }
    return face;
  });
}

}  // namespace quavrel::skin
