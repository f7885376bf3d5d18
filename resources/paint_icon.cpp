// The program icon: a miniature of the device (silver body, dark screen showing
// note bricks, a direction pad and two buttons, a rubber antenna). Drawn on a
// 64-unit grid at any size: "icon.tga" is the 64-pixel picture, the desktop
// icons are the same drawing at 16 to 256 pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "skin_painters.h"
#include "skin_parts.h"

namespace quavrel::skin {
namespace {

constexpr int kIconGrid = 64;
// Below this size the drawing is made four times larger and averaged down, so that
// the small shapes keep their proportions instead of snapping to whole pixels.
constexpr int kSupersampleBelow = 48;
constexpr int kSupersample = 4;

void DrawIcon(Canvas& canvas, float s) {
  auto at = [s](float v) { return v * s; };
  auto px = [s](float v) { return static_cast<int>(std::lround(v * s)); };
  // The rubber antenna first, behind the top right of the body.
  PaintBevel(canvas, [=](float x, float y) { return SdRoundRect(x, y, at(39), 0, at(49), at(12), at(3)); },
             Bevel(0x3A424F, 0x222833, 0x6A7484, 0x11151C, 0x0C0F14, s), 0, at(12));
  const BevelStyle body = Bevel(0xC9D0DB, 0x959FAF, 0xF2F5FA, 0x5E6878, 0x2A3140, 2 * s);
  PaintBevel(canvas, [=](float x, float y) { return SdRoundRect(x, y, at(12), at(6), at(52), at(63), at(9)); },
             body, at(6), at(63));
  PaintLcdPanel(canvas, px(16), px(11), px(48) - px(16), px(41) - px(11), at(2));
  struct Brick {
    int x, y;
    std::uint32_t rgb;
  };
  constexpr Brick kBricks[] = {{19, 32, 0x2A8DE8}, {26, 26, 0x2A8DE8}, {33, 20, 0xE98A00},
                               {40, 16, 0xD2309A}, {19, 14, 0x2A8DE8}, {33, 32, 0x2A8DE8}};
  for (const Brick& b : kBricks) {
    const int x = px(b.x), y = px(b.y), w = px(b.x + 6) - x, h = px(b.y + 3) - y;
    canvas.FillRect(x, y, w, h, Hex(b.rgb));
    canvas.FillRect(x, y, w, std::max(1, px(b.y + 1) - y), Mix(Hex(b.rgb), Hex(0xFFFFFF), 0.5f));
  }
  // Direction pad and buttons.
  canvas.FillShapeColour([=](float x, float y) {
    return std::min(SdRoundRect(x, y, at(21), at(45), at(27), at(59), at(1)),
                    SdRoundRect(x, y, at(17), at(49), at(31), at(55), at(1)));
  }, Hex(0x2B313C));
  for (const float cx : {37.5f, 45.0f}) {
    const float cy = cx < 40 ? 55.0f : 49.0f;
    canvas.FillShapeColour([=](float x, float y) { return SdCircle(x, y, at(cx), at(cy), at(3.6f)); },
                           Hex(0x354B73));
    canvas.FillShapeColour(
        [=](float x, float y) { return SdCircle(x, y, at(cx - 0.8f), at(cy - 0.8f), at(1.4f)); },
        Hex(0x97ADD6));
  }
}

// Each pixel of the result is the mean of a factor x factor block, weighted by alpha
// so that transparent pixels lend no colour.
Canvas Downsample(const Canvas& big, int factor) {
  Canvas small(big.width() / factor, big.height() / factor);
  const float n = static_cast<float>(factor * factor);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const Rgba c = big.Get(x * factor + i, y * factor + j);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      small.Set(x, y, a > 0 ? Rgba{r / a, g / a, b / a, a / n} : Rgba{});
    }
  return small;
}

}  // namespace

Canvas RenderIcon(int size) {
  if (size >= kSupersampleBelow) {
    Canvas canvas(size, size);
    DrawIcon(canvas, static_cast<float>(size) / kIconGrid);
    return canvas;
  }
  Canvas big(size * kSupersample, size * kSupersample);
  DrawIcon(big, static_cast<float>(size * kSupersample) / kIconGrid);
  return Downsample(big, kSupersample);
}

void PaintIcon(Canvas& canvas, int /*variant*/) { DrawIcon(canvas, static_cast<float>(canvas.width()) / kIconGrid); }

}  // namespace quavrel::skin
