/*
 * Paints the shared shapes of the skin straight into the caller's canvas. The button faces and the
 * LCD panel hand a rounded-rectangle distance function to PaintBevel for outline and shading; the
 * slate face and the panel then lay finer details over it, so the bevel has to come first. The
 * pixel map and the triangle blend single pixels and need no shape. Nothing is kept between calls.
 */
#include "skin_parts.h"

namespace quavrel::skin {

void PaintSlateFace(Canvas& canvas, int x, int y, int w, int h, bool pressed, float radius) {
  const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  const float x1 = x0 + w, y1 = y0 + h;
  const auto shape = [=](float px, float py) { return SdRoundRect(px, py, x0, y0, x1, y1, radius); };
  if (!pressed) {
    PaintBevel(canvas, shape,
               Bevel(colour::kSlateTop, colour::kSlateBottom, colour::kSlateLight, colour::kSlateShadow, colour::kOutline),
               y0 + 1, y1 - 1);
    // A soft gloss on the upper half.
    canvas.FillShape([=](float px, float py) { return SdRoundRect(px, py, x0 + 2, y0 + 2, x1 - 2, y0 + h * 0.5f, 1.5f); },
                     [](int, int, float) { return Hex(0xFFFFFF, 0.07f); });
    return;
  }
  // Pressed: the frame stays, the face inside is darker and lies one pixel
  // lower and further right, with the shadow of the frame on its top and left.
  PaintBevel(canvas, shape,
             Bevel(colour::kSlatePressedTop, colour::kSlatePressedBottom, colour::kSlateShadow, colour::kSlateShadow,
                   colour::kOutline, 0),
             y0 + 1, y1 - 1);
  canvas.FillShape([=](float px, float py) { return SdRoundRect(px, py, x0 + 2, y0 + 2, x1 - 1, y1 - 1, radius - 1); },
                   [&](int, int py, float) {
                     // Runs from 0 to 1 over the h - 3 rows left by the insets of two pixels at
                     // the top and one at the bottom. With h = 16, row y + 2 gives 0.5 / 13 and
                     // row y + 14 gives 12.5 / 13.
                     const float t = Clamp01((py + 0.5f - y0 - 2) / (h - 3));
                     return Mix(Hex(colour::kSlatePressedTop), Hex(colour::kSlatePressedBottom), t);
                   });
  // The inner shadow under the frame's top edge.
  canvas.BlendRect(x + 2, y + 2, w - 3, 1, Hex(0x05080F, 0.55f));
  // Starts one row below the top shadow so that the corner pixel is not darkened twice.
  canvas.BlendRect(x + 2, y + 3, 1, h - 4, Hex(0x05080F, 0.35f));
}

void PaintKeyFace(Canvas& canvas, int x, int y, int w, int h, bool pressed) {
  const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  const float x1 = x0 + w, y1 = y0 + h;
  const BevelStyle style = pressed ? Bevel(0xAFBBCC, 0xC3CCD9, 0x8391A8, 0xD5DCE6, 0x4E5D78)
                                   : Bevel(colour::kKeyTop, colour::kKeyBottom, 0xFFFFFF, 0x8E9BB0, 0x4E5D78);
  PaintBevel(canvas, [=](float px, float py) { return SdRoundRect(px, py, x0, y0, x1, y1, 2.0f); },
             style, y0 + 1, y1 - 1);
}

void LcdLine(Canvas& canvas, int x, int y, int w, int h, std::uint32_t rgb, float alpha) {
  canvas.BlendRect(x, y, w, h, Hex(rgb, alpha));
}

void PaintLcdPanel(Canvas& canvas, int x, int y, int w, int h, float radius) {
  const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  const float x1 = x0 + w, y1 = y0 + h;
  // The recess: dark upper-left rim, light lower-right rim.
  BevelStyle rim = Bevel(colour::kLcd, colour::kLcd, colour::kLcdRim, 0x05070A, colour::kLcdRimDark);
  rim.sunken = true;
  PaintBevel(canvas, [=](float px, float py) { return SdRoundRect(px, py, x0, y0, x1, y1, radius); },
             rim, y0, y1);
  // Glass: a faint vertical sheen and a dot grid every second pixel.
  for (int j = y + 2; j < y + h - 2; ++j) {
    for (int i = x + 2; i < x + w - 2; ++i) {
      const float t = static_cast<float>(j - y) / h;
      canvas.Blend(i, j, Hex(0x3A5A80, 0.10f * (1 - t)));
      // Counted from the panel's own corner, so the dots sit alike wherever the panel lies.
      if (((i - x) & 1) == 0 && ((j - y) & 1) == 0) canvas.Blend(i, j, Hex(colour::kLcdGrid, 0.55f));
    }
  }
}

void DrawPixelMap(Canvas& canvas, int x, int y, std::initializer_list<std::string_view> rows,
                  PixelKey key) {
  int j = 0;
  for (std::string_view row : rows) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
      // A symbol missing from the key leaves its pixel alone; one listed twice would be blended
      // twice.
      for (const auto& [symbol, c] : key)
        if (row[i] == symbol) canvas.Blend(x + i, y + j, c);
    }
    ++j;
  }
}

void DrawTriangle(Canvas& canvas, int x, int y, int w, bool pointingDown, Rgba c) {
  // Each row is two pixels narrower than its wider neighbour: w = 7 gives widths 7, 5, 3 and 1,
  // while w = 8 ends in a tip two pixels wide.
  const int rows = (w + 1) / 2;
  for (int r = 0; r < rows; ++r) {
    const int inset = pointingDown ? r : rows - 1 - r;
    for (int i = inset; i < w - inset; ++i) canvas.Blend(x + i, y + r, c);
  }
}

}  // namespace quavrel::skin
