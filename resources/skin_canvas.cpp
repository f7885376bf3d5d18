/*
 * Colour arithmetic, signed distances and pixel compositing for drawing the artwork. FillShape
 * turns a distance from the Sd functions into edge coverage and hands it to Blend, which mixes the
 * colour into the row-by-row pixel store. Set and Blend drop points outside the canvas, so
 * rectangles and pasted canvases may overhang the edges. Channels stay unclamped floats until
 * ToArgb rounds them to bytes.
 */
#include "skin_canvas.h"

#include <algorithm>

namespace quavrel::skin {

Rgba Hex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}

Rgba Mix(Rgba from, Rgba to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
          from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba Scale(Rgba c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Measures to a core rectangle shrunk by radius on every side, then subtracts radius, which rounds
// the corners. For (0, 0, 10, 10) with radius 2, the point (5, 0.5) gives qx = -3 and qy = 1.5, so
// the result is 1.5 - 2 = -0.5: half a pixel inside.
float SdRoundRect(float px, float py, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdCircle(float px, float py, float cx, float cy, float radius) {
  return std::hypot(px - cx, py - cy) - radius;
}

float SdSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
  const float lengthSquared = vx * vx + vy * vy;
  // A segment of zero length keeps t at 0 and so measures to point a instead of dividing by zero.
  const float t = lengthSquared > 0 ? Clamp01((wx * vx + wy * vy) / lengthSquared) : 0.0f;
  return std::hypot(wx - vx * t, wy - vy * t);
}

// Takes the largest signed distance to the edge lines. Beyond a corner this is less than the true
// distance. The average of the vertices lies inside a convex shape, so it tells which way each
// normal must point.
float SdConvexPolygon(float px, float py, std::initializer_list<Point> vertices) {
  float cx = 0, cy = 0;
  for (const Point& v : vertices) {
    cx += v.x;
    cy += v.y;
  }
  cx /= static_cast<float>(vertices.size());
  cy /= static_cast<float>(vertices.size());
  float distance = -1e9f;
  const Point* points = vertices.begin();
  const size_t count = vertices.size();
  for (size_t i = 0; i < count; ++i) {
    const Point a = points[i], b = points[(i + 1) % count];
    float nx = b.y - a.y, ny = a.x - b.x;
    const float length = std::hypot(nx, ny);
    // Repeated vertices give an edge without a direction; skipping it avoids a division by zero.
    if (length <= 0) continue;
    nx /= length;
    ny /= length;
    if ((cx - a.x) * nx + (cy - a.y) * ny > 0) {  // make the normal point outwards
      nx = -nx;
      ny = -ny;
    }
    distance = std::max(distance, (px - a.x) * nx + (py - a.y) * ny);
  }
  return distance;
}

BevelStyle Bevel(std::uint32_t faceTop, std::uint32_t faceBottom, std::uint32_t light, std::uint32_t shadow,
                 std::uint32_t outline, float bevel) {
  BevelStyle style;
  style.faceTop = Hex(faceTop);
  style.faceBottom = Hex(faceBottom);
  style.light = Hex(light);
  style.shadow = Hex(shadow);
  style.outline = Hex(outline);
  style.bevel = bevel;
  return style;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::Set(int x, int y, Rgba c) {
  if (Inside(x, y)) pixels_[Index(x, y)] = c;
}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  if (!Inside(x, y)) return;
  Rgba& d = pixels_[Index(x, y)];
  const float sa = Clamp01(c.a * coverage);
  const float outA = sa + d.a * (1 - sa);
  // Both layers are transparent here, and dividing by outA would give NaN.
  if (outA <= 0) {
    d = {};
    return;
  }
  d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
  d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
  d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
  d.a = outA;
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::BlendRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Canvas::Draw(const Canvas& source, int x, int y) {
  for (int j = 0; j < source.height(); ++j)
    for (int i = 0; i < source.width(); ++i) Blend(x + i, y + j, source.Get(i, j));
}

void Canvas::FadeAlpha(float factor) {
  for (Rgba& p : pixels_) p.a *= factor;
}

std::vector<std::uint32_t> Canvas::ToArgb() const {
  std::vector<std::uint32_t> words(pixels_.size());
  const auto byte = [](float v) {
    // Clamping happens this late because Scale can push a channel above 1, which would otherwise
    // spill into the neighbouring byte.
    return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f));
  };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    const std::uint32_t a = byte(p.a);
    // A fully transparent pixel carries no colour; keep it black so the
    // files stay tidy and compress well.
    words[i] = a == 0 ? 0 : (a << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
  }
  return words;
}

}  // namespace quavrel::skin
